/*
 * Registers the transaction form, list and receipt scenes. Most build a fresh
 * PantallaFormTransaccion or PantallaTransacciones, then drive it in preparar. They find children
 * by object name, type into line edits, click buttons or send mouse events. Then esperar or
 * esperarForm spins a local event loop so sheets and receipt reading settle before the grab.
 * Scenes that need other data either change the demo ledger only while the constructor runs, or
 * attach receipts once through transaccionConRecibos. Sample images live in static temporary
 * folders that last until the program ends.
 */
#include "database/base_datos.h"
#include "database/repositorios/transaccion_repositorio.h"
#include "database/sql.h"
#include "features/transacciones/pantalla_form_transaccion.h"
#include "features/transacciones/pantalla_recibos.h"
#include "features/transacciones/pantalla_transacciones.h"
#include "galeria.h"
#include "utilidades/almacen_recibos.h"
#include "utilidades/exportador.h"
#include "utilidades/reloj.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QTimer>
#include <QFile>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <functional>

namespace {

// Clicks the first descendant button with this object name. If none matches, nothing happens, so a
// renamed button leaves the scene unchanged without any error.
void pulsar(QWidget *w, const char *nombre)
{
    if (auto *b = w->findChild<QAbstractButton *>(QString::fromLatin1(nombre)))
        b->click();
}

// Lets a sheet finish rising before the picture is taken.
void esperar(int ms = 400)
{
    // A nested loop keeps timers, animations and repaints running for ms milliseconds. The
    // single-shot quits only this loop because it is tied to it as context.
    QEventLoop bucle;
    QTimer::singleShot(ms, &bucle, &QEventLoop::quit);
    bucle.exec();
}

// A transaction with a photo, a PDF and an unreadable picture, added once.
qint64 transaccionConRecibos()
{
    // The id is cached in a function static, so the files are made and attached only on the first
    // call. Later calls, from the receipt list and the image view scenes, return it at once.
    static qint64 id = 0;
    if (id)
        return id;
    SQLite::Database &db = BaseDatos::instancia().db();
    // The newest transaction described exactly as 'Groceries' in the demo ledger.
    id = sql::escalar(db, QStringLiteral("SELECT id FROM transacciones WHERE descripcion = 'Groceries' ORDER BY fecha DESC LIMIT 1")).toLongLong();
    // Static so the source files stay on disk until the program ends, not just until this function
    // returns.
    static QTemporaryDir origen;
    // A 900×1200 image with a heading and eight item lines drawn from y = 260 in steps of 70. The
    // last item lands at 750 and the total line at 880.
    QImage foto(900, 1200, QImage::Format_RGB32);
    foto.fill(QColor(0xF4, 0xF1, 0xEA));
    {
        QPainter p(&foto);
        p.setPen(QColor(0x33, 0x33, 0x33));
        QFont f(QStringLiteral("Inter"));
        f.setPixelSize(44);
        p.setFont(f);
        p.drawText(QRect(0, 80, 900, 80), Qt::AlignCenter, QStringLiteral("FRESH MARKET"));
        f.setPixelSize(32);
        p.setFont(f);
        int y = 260;
        for (const char *linea : {"Apples ........ 4.20", "Bread ......... 3.10", "Milk .......... 2.49", "Coffee ........ 9.80",
                                  "Cheese ........ 7.35", "Eggs .......... 4.99", "Pasta ......... 2.10", "Tomatoes ...... 3.60"}) {
            p.drawText(120, y, QString::fromLatin1(linea));
            y += 70;
        }
        p.drawText(120, y + 60, QStringLiteral("TOTAL          86.40"));
    }
    const QString rutaFoto = origen.filePath(QStringLiteral("IMG_2041.jpg"));
    foto.save(rutaFoto, "JPG", 85);
    const QString rutaPdf = origen.filePath(QStringLiteral("factura_marzo.pdf"));
    QFile pdf(rutaPdf);
    // The bytes come from Exportador::generarTextoPdf. If the file cannot be opened, nothing is
    // written, but the path is still attached below.
    if (pdf.open(QIODevice::WriteOnly))
        pdf.write(Exportador::generarTextoPdf(QStringLiteral("Fresh Market\nInvoice 2026-0312\nTotal $86.40"), QStringLiteral("Invoice")));
    pdf.close();
    const QString rutaRota = origen.filePath(QStringLiteral("scan.png"));
    QFile rota(rutaRota);
    // Plain text under a .png name, for the unreadable-picture case.
    if (rota.open(QIODevice::WriteOnly))
        rota.write("not a picture");
    rota.close();

    // Attached in this order: broken image, PDF, then photo. Each gets a kind and a file name that
    // differs from its source name. The photo's name is the one transacciones_vista_imagen opens
    // later.
    const AlmacenRecibos almacen;
    almacen.adjuntar(id, rutaRota, QStringLiteral("imagen"), QStringLiteral("recibo_1773829800000.png"));
    almacen.adjuntar(id, rutaPdf, QStringLiteral("pdf"), QStringLiteral("factura_marzo.pdf"));
    almacen.adjuntar(id, rutaFoto, QStringLiteral("imagen"), QStringLiteral("recibo_1773829860000.jpg"));
    return id;
}

// A short receipt on white paper, dated two days before the gallery's today,
// for the pictures of the form reading one.
QString reciboDeMuestra()
{
    // The static folder plus the exists check mean the receipt is drawn once per run. Later calls
    // return the same path.
    static QTemporaryDir carpeta;
    const QString ruta = carpeta.filePath(QStringLiteral("recibo.png"));
    if (QFile::exists(ruta))
        return ruta;
    QImage imagen(760, 1000, QImage::Format_RGB32);
    imagen.fill(Qt::white);
    QPainter p(&imagen);
    p.setPen(Qt::black);
    QFont f(QStringLiteral("DejaVu Sans Mono"));
    f.setPixelSize(30);
    int y = 60;
    // Each line draws its left text, plus its right text right-aligned in the same 680-pixel box,
    // then moves down 48 pixels. Boldness is set on every call, so a bold line does not carry over
    // to the next.
    auto renglon = [&](const QString &izquierda, const QString &derecha = {}, bool negrita = false) {
        f.setBold(negrita);
        p.setFont(f);
        p.drawText(QRect(40, y, 680, 44), Qt::AlignLeft | Qt::AlignVCenter, izquierda);
        p.drawText(QRect(40, y, 680, 44), Qt::AlignRight | Qt::AlignVCenter, derecha);
        y += 48;
    };
    f.setPixelSize(44);
    f.setBold(true);
    p.setFont(f);
    // The heading fills a full-width band from y = 60. After the step below, the first line starts
    // at 140.
    p.drawText(QRect(0, y, 760, 60), Qt::AlignCenter, QStringLiteral("Corner Café"));
    y += 80;
    f.setPixelSize(30);
    renglon(QStringLiteral("123 Main St"));
    // Two days before Reloj::hoy(), written month/day/year.
    renglon(QStringLiteral("Date: ") + Reloj::hoy().addDays(-2).toString(QStringLiteral("MM/dd/yyyy")));
    renglon(QString(36, QLatin1Char('-')));
    renglon(QStringLiteral("Latte"), QStringLiteral("4.50"));
    renglon(QStringLiteral("Blueberry Muffin"), QStringLiteral("3.25"));
    renglon(QStringLiteral("Bagel"), QStringLiteral("3.95"));
    renglon(QStringLiteral("SUBTOTAL"), QStringLiteral("11.70"));
    renglon(QStringLiteral("TAX 8.0%"), QStringLiteral("0.94"));
    renglon(QStringLiteral("TOTAL"), QStringLiteral("$12.64"), true);
    renglon(QStringLiteral("CASH"), QStringLiteral("20.00"));
    renglon(QStringLiteral("CHANGE"), QStringLiteral("7.36"));
    p.end();
    imagen.save(ruta);
    return ruta;
}

// Lets the form check and read its receipt, as long as `listo` says it is not done.
void esperarForm(std::function<bool()> listo)
{
    // Polls every 100 ms for at most 1200 rounds, about two minutes. If listo never turns true,
    // the scene is grabbed anyway.
    for (int i = 0; i < 1200 && !listo(); ++i)
        esperar(100);
}

// The scene's form with the sample receipt attached, or none.
PantallaFormTransaccion *formConRecibo(QWidget *w)
{
    // Looks among the descendants first, then at the widget itself, so it works whether the
    // scene's widget holds the form or is the form.
    auto *form = w->findChild<PantallaFormTransaccion *>();
    if (!form)
        form = qobject_cast<PantallaFormTransaccion *>(w);
    if (form)
        form->adjuntarRecibo(reciboDeMuestra());
    return form;
}

std::optional<Transaccion> transaccion(const QString &descripcion)
{
    SQLite::Database &db = BaseDatos::instancia().db();
    // The newest row with exactly this description. With no match the form constructor receives an
    // empty optional.
    const auto fila = sql::consultarUna(db, QStringLiteral("SELECT * FROM transacciones WHERE descripcion = ? ORDER BY fecha DESC LIMIT 1"), {descripcion});
    if (!fila)
        return std::nullopt;
    return Transaccion::fromMap(*fila);
}

} // namespace

static QList<Escena> escenasTransacciones()
{
    return {
        {QStringLiteral("transacciones_form_gasto"), [] { return new PantallaFormTransaccion; },
         [](QWidget *w) {
             // The fields are wrappers found by object name, and the QLineEdit inside each holds
             // the text. A missing wrapper just skips that field.
             if (auto *e = w->findChild<QWidget *>(QStringLiteral("campoMonto")))
                 e->findChild<QLineEdit *>()->setText(QStringLiteral("86.40"));
             if (auto *e = w->findChild<QWidget *>(QStringLiteral("campoDescripcion")))
                 e->findChild<QLineEdit *>()->setText(QStringLiteral("Sunday groceries"));
         }},
        {QStringLiteral("transacciones_form_recibo_leyendo"), [] { return new PantallaFormTransaccion; },
         [](QWidget *w) {
             auto *form = formConRecibo(w);
             if (!form)
                 return;
             // Waits until reading has begun, so the picture catches the form mid-read rather than
             // its result.
             esperarForm([form] { return form->leyendoRecibo(); });
             // The receipts and the reading line sit at the form's foot.
             for (QScrollArea *area : w->findChildren<QScrollArea *>())
                 area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
         }},
        {QStringLiteral("transacciones_form_recibo_leido"), [] { return new PantallaFormTransaccion; },
         [](QWidget *w) {
             auto *form = formConRecibo(w);
             if (!form)
                 return;
             // Done once exactly one pending receipt is held and reading has stopped, meaning the
             // attached receipt has been read.
             esperarForm([form] { return form->recibosPendientes().size() == 1 && !form->leyendoRecibo(); });
         }},
        {QStringLiteral("transacciones_form_ingreso"), [] { return new PantallaFormTransaccion; },
         [](QWidget *w) { pulsar(w, "segmentoIngreso"); }},
        {QStringLiteral("transacciones_form_transferencia"), [] { return new PantallaFormTransaccion; },
         [](QWidget *w) { pulsar(w, "segmentoTransferencia"); }},
        {QStringLiteral("transacciones_form_errores"), [] { return new PantallaFormTransaccion; },
         [](QWidget *w) {
             // A non-numeric amount followed by save, so the picture shows how the form answers
             // bad input.
             if (auto *e = w->findChild<QWidget *>(QStringLiteral("campoMonto")))
                 e->findChild<QLineEdit *>()->setText(QStringLiteral("abc"));
             pulsar(w, "botonGuardar");
         }},
        {QStringLiteral("transacciones_form_monto_centavos"), [] { return new PantallaFormTransaccion; },
         [](QWidget *w) {
             // Three decimals and a description with emoji, then save, to show how the form treats
             // both.
             if (auto *e = w->findChild<QWidget *>(QStringLiteral("campoMonto")))
                 e->findChild<QLineEdit *>()->setText(QStringLiteral("12.345"));
             if (auto *e = w->findChild<QWidget *>(QStringLiteral("campoDescripcion")))
                 e->findChild<QLineEdit *>()->setText(QStringLiteral("\U0001F355 Pizza night \U0001F389"));
             pulsar(w, "botonGuardar");
         }},
        {QStringLiteral("transacciones_form_monto_tope"), [] { return new PantallaFormTransaccion; },
         [](QWidget *w) {
             // A very large amount written with thousand separators, then save.
             if (auto *e = w->findChild<QWidget *>(QStringLiteral("campoMonto")))
                 e->findChild<QLineEdit *>()->setText(QStringLiteral("2,500,000,000"));
             if (auto *e = w->findChild<QWidget *>(QStringLiteral("campoDescripcion")))
                 e->findChild<QLineEdit *>()->setText(QStringLiteral("Typo"));
             pulsar(w, "botonGuardar");
         }},
        {QStringLiteral("transacciones_form_contadores"), [] { return new PantallaFormTransaccion; },
         [](QWidget *w) {
             // A 168-character description and 500 characters of notes, with no save.
             if (auto *e = w->findChild<QWidget *>(QStringLiteral("campoMonto")))
                 e->findChild<QLineEdit *>()->setText(QStringLiteral("64"));
             if (auto *e = w->findChild<QWidget *>(QStringLiteral("campoDescripcion")))
                 e->findChild<QLineEdit *>()->setText(
                     QStringLiteral("Dinner with the whole team after the quarterly review at the Italian place on Main Street, "
                                    "shared starters, four pizzas, dessert and the tip split between the six of us"));
             if (auto *n = w->findChild<QPlainTextEdit *>(QStringLiteral("campoNotas")))
                 n->setPlainText(QString(500, QLatin1Char('x')));
         }},
        {QStringLiteral("transacciones_form_sin_cuenta"),
         [] {
             // Accounts are inactive only while the constructor runs, so the screen is built as if
             // none existed. The ledger is restored before the grab.
             SQLite::Database &db = BaseDatos::instancia().db();
             sql::ejecutar(db, QStringLiteral("UPDATE cuentas SET activa = 0"));
             auto *p = new PantallaFormTransaccion;
             sql::ejecutar(db, QStringLiteral("UPDATE cuentas SET activa = 1"));
             return p;
         },
         [](QWidget *w) {
             if (auto *e = w->findChild<QWidget *>(QStringLiteral("campoMonto")))
                 e->findChild<QLineEdit *>()->setText(QStringLiteral("5"));
             if (auto *e = w->findChild<QWidget *>(QStringLiteral("campoDescripcion")))
                 e->findChild<QLineEdit *>()->setText(QStringLiteral("Coffee"));
             pulsar(w, "botonGuardar");
         }},
        {QStringLiteral("transacciones_form_transferencia_estrecha"),
         [] {
             // An account with a long name, for this picture only.
             SQLite::Database &db = BaseDatos::instancia().db();
             // The long-named account exists only during the constructor and is deleted by name
             // right after. The screen keeps what it read, while the ledger does not.
             sql::ejecutar(db, QStringLiteral("INSERT INTO cuentas (nombre, tipo, saldo_inicial, moneda, activa, creado_en)"
                                              " VALUES ('Joint household checking account', 'banco', 0, 'USD', 1, '2025-01-01T00:00:00.000')"));
             auto *p = new PantallaFormTransaccion;
             sql::ejecutar(db, QStringLiteral("DELETE FROM cuentas WHERE nombre = 'Joint household checking account'"));
             return p;
         },
         [](QWidget *w) {
             // Narrows the window and switches to transfer before choosing the long name in the
             // origin combo. findText returns -1 when the name is absent, and that index clears
             // the selection.
             w->resize(400, 600);
             pulsar(w, "segmentoTransferencia");
             if (auto *c = w->findChild<QComboBox *>(QStringLiteral("campoCuentaOrigen")))
                 c->setCurrentIndex(c->findText(QStringLiteral("Joint household checking account")));
             esperar(100);
         }},
        {QStringLiteral("transacciones_form_lista_abierta"), [] { return new PantallaFormTransaccion; },
         [](QWidget *w) {
             // Opens the account list; the short wait lets it appear before the grab.
             if (auto *c = w->findChild<QComboBox *>(QStringLiteral("campoCuenta")))
                 c->showPopup();
             esperar(200);
         }},
        {QStringLiteral("transacciones_form_edicion"), [] { return new PantallaFormTransaccion(transaccion(QStringLiteral("Rent"))); }},
        {QStringLiteral("transacciones_form_estrecho"), [] { return new PantallaFormTransaccion(transaccion(QStringLiteral("Cash for the week"))); },
         [](QWidget *w) {
             w->resize(400, 600);
             esperar(100);
         }},
        {QStringLiteral("transacciones_form_hoja_adjuntar"), [] { return new PantallaFormTransaccion; },
         [](QWidget *w) {
             // The card is a plain widget, so a synthetic left press and release at (20, 20) stand
             // in for a tap. The default 400 ms wait lets the sheet rise.
             if (auto *t = w->findChild<QWidget *>(QStringLiteral("tarjetaAgregarRecibo"))) {
                 QMouseEvent pulsa(QEvent::MouseButtonPress, QPointF(20, 20), t->mapToGlobal(QPointF(20, 20)), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
                 QCoreApplication::sendEvent(t, &pulsa);
                 QMouseEvent suelta(QEvent::MouseButtonRelease, QPointF(20, 20), t->mapToGlobal(QPointF(20, 20)), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
                 QCoreApplication::sendEvent(t, &suelta);
             }
             esperar();
         }},
        {QStringLiteral("transacciones_lista"), [] { return new PantallaTransacciones; }},
        {QStringLiteral("transacciones_lista_estrecha"), [] { return new PantallaTransacciones; },
         [](QWidget *w) {
             w->resize(400, 600);
             esperar(100);
         }},
        {QStringLiteral("transacciones_lista_vacia"), [] { return new PantallaTransacciones; },
         [](QWidget *w) { pulsar(w, "mesAnterior"); pulsar(w, "mesAnterior"); pulsar(w, "mesAnterior"); }},
        {QStringLiteral("transacciones_lista_sin_resultados"), [] { return new PantallaTransacciones; },
         [](QWidget *w) {
             // The search field is opened before the text is set, so the list filters for a word
             // the demo does not match.
             pulsar(w, "botonBuscar");
             if (auto *b = w->findChild<QLineEdit *>(QStringLiteral("campoBusqueda")))
                 b->setText(QStringLiteral("pizza"));
         }},
        {QStringLiteral("transacciones_lista_busqueda_todo"), [] { return new PantallaTransacciones; },
         [](QWidget *w) {
             // A one-letter search with the range combo on its fourth entry. It then waits, up to
             // two minutes, until the search summary card exists.
             pulsar(w, "botonBuscar");
             if (auto *b = w->findChild<QLineEdit *>(QStringLiteral("campoBusqueda")))
                 b->setText(QStringLiteral("r"));
             if (auto *c = w->findChild<QComboBox *>(QStringLiteral("comboRango")))
                 c->setCurrentIndex(3);
             esperarForm([w] { return w->findChild<QWidget *>(QStringLiteral("tarjetaResumenBusqueda")) != nullptr; });
         }},
        {QStringLiteral("transacciones_lista_sin_cuentas"),
         [] {
             // Same pattern as the form scene: accounts are off only while the list is built.
             SQLite::Database &db = BaseDatos::instancia().db();
             sql::ejecutar(db, QStringLiteral("UPDATE cuentas SET activa = 0"));
             auto *p = new PantallaTransacciones;
             sql::ejecutar(db, QStringLiteral("UPDATE cuentas SET activa = 1"));
             return p;
         }},
        {QStringLiteral("transacciones_lista_hoja_filtros"), [] { return new PantallaTransacciones; },
         [](QWidget *w) {
             // Opens the filters sheet and waits for it to rise.
             pulsar(w, "botonFiltros");
             esperar();
         }},
        {QStringLiteral("transacciones_lista_filtrada"), [] { return new PantallaTransacciones; },
         [](QWidget *w) {
             // Opens the filters, picks the expense type and account 2, saves them, then waits for
             // the sheet to settle.
             pulsar(w, "botonFiltros");
             pulsar(w->window(), "filtroTipo_gasto");
             pulsar(w->window(), "filtroCuenta_2");
             pulsar(w->window(), "botonGuardarFiltros");
             esperar();
         }},
        {QStringLiteral("transacciones_recibos"), [] { return new PantallaRecibos(transaccionConRecibos(), QStringLiteral("Groceries")); }},
        {QStringLiteral("transacciones_recibos_vacio"), [] { return new PantallaRecibos(999999, QStringLiteral("Bus pass")); }},
        {QStringLiteral("transacciones_vista_imagen"),
         [] {
             // Makes sure the receipts are attached before the full-image view opens the stored
             // photo by its relative path.
             transaccionConRecibos();
             const QString ruta = AlmacenRecibos::rutaCompleta(QStringLiteral("recibos/2026-03/recibo_1773829860000.jpg"));
             return new VistaImagenCompleta(ruta, QStringLiteral("recibo_1773829860000.jpg"));
         }},
    };
}

static RegistroEscenas registro(&escenasTransacciones);
