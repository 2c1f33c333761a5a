/*
 * Drives PantallaFormTransaccion as a user would, inside a Ventana, then checks the database, the
 * copied receipt files and the on-screen messages. Each test resets the environment, fixes the
 * clock at kAhora and creates the accounts Banco and Efectivo. It also installs a PlataformaFalsa
 * whose fields decide what the image and file pickers return. Widgets are found by object name
 * through the helpers below and the shared interfaz helpers, so renaming an object in the form
 * breaks these tests. Covered areas include the screen's static helpers, amount parsing in both
 * languages, transfers, edit and copy modes, pending receipts and reading receipts.
 */
#include "comun/entorno_prueba.h"
#include "comun/generador_recibos.h"
#include "comun/interfaz_prueba.h"
#include "comun/libro_prueba.h"
#include "comun/plataforma_falsa.h"
#include "database/repositorios/ambito_repositorio.h"
#include "database/repositorios/cuenta_repositorio.h"
#include "features/transacciones/pantalla_form_transaccion.h"
#include "features/transacciones/pantalla_recibos.h"
#include "preferencias/idioma.h"
#include "preferencias/preferencias_recibos.h"
#include "utilidades/dinero.h"
#include "ui/widgets/campo_lista.h"
#include "ui/widgets/campo_texto.h"
#include "ui/widgets/contador_caracteres.h"
#include "ui/widgets/dialogo_fecha.h"
#include "utilidades/reloj.h"

#include <QAccessible>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDirIterator>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QWheelEvent>

using namespace interfaz;
using namespace libro_prueba;

namespace {

// Fixed "now": new transactions are dated 2025-03-18, and both the picker's maximum date and the
// receipt file names are derived from it.
const QDateTime kAhora(QDate(2025, 3, 18), QTime(10, 30, 0));
// "Clothing": the first seeded expense by its English name, so the form's choice.
constexpr qint64 kRopa = 8;

// Returns the drop-down with that object name, or null when the form has none.
QComboBox *combo(QWidget *w, const char *nombre) { return w->findChild<QComboBox *>(QString::fromLatin1(nombre)); }
// The list field around a drop-down.
CampoLista *campoLista(QWidget *w, const char *nombre)
{
    // Walks up from the drop-down to the nearest enclosing CampoLista, which owns the text
    // actually drawn; returns null if the drop-down or such a parent is missing.
    QComboBox *c = combo(w, nombre);
    for (QWidget *p = c ? c->parentWidget() : nullptr; p; p = p->parentWidget())
        if (auto *campo = qobject_cast<CampoLista *>(p))
            return campo;
    return nullptr;
}

void escribir(QWidget *w, const char *nombre, const QString &texto)
{
    // Clearing first makes the typed text replace the old text instead of being appended to it.
    QLineEdit *e = campoTexto(w, nombre)->editor();
    e->clear();
    // Typed key by key where the test library can (ASCII), else set at once.
    bool ascii = true;
    for (QChar c : texto)
        ascii = ascii && c.unicode() < 128;
    if (ascii)
        QTest::keyClicks(e, texto);
    else
        e->setText(texto);
}

QStringList archivosBajo(const QString &carpeta)
{
    QStringList r;
    // Lists every file below the folder, subfolders included; a folder that does not exist gives
    // an empty list.
    QDirIterator it(carpeta, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        r << it.next().mid(carpeta.size() + 1);
    // Sorted, so comparisons do not depend on the order in which the directory is read.
    r.sort();
    return r;
}

// The database's data folder; saved receipts are copied into recibos/<year-month> under it.
QString documentos() { return BaseDatos::instancia().carpetaDatos(); }

} // namespace

class PruebaPantallaFormTransaccion : public QObject {
    Q_OBJECT

private:
    // A fresh fake for each test; tests set imagen, archivo or errorImagen before a pick, and read
    // fuentesPedidas and ultimoSoloPdf afterwards.
    PlataformaFalsa *_plataforma = nullptr;
    qint64 _banco = 0;
    qint64 _efectivo = 0;

    // The sheet, then one of its choices.
    void adjuntar(QWidget *w, const char *opcion)
    {
        // Opens the add-receipt sheet by clicking inside its card, waits for the chosen option
        // button to appear because the sheet shows later, then clicks it.
        auto *tarjeta = w->findChild<QWidget *>(QStringLiteral("tarjetaAgregarRecibo"));
        QVERIFY(tarjeta);
        QTest::mouseClick(tarjeta, Qt::LeftButton, {}, QPoint(40, 30));
        QAbstractButton *b = nullptr;
        QTRY_VERIFY((b = hijo(w, QString::fromLatin1(opcion))) != nullptr);
        b->click();
    }

private slots:
    // Some tests switch to Spanish, and init sets no language, so English is restored here after
    // each test.
    void cleanup()
    {
        idioma::aplicar(QStringLiteral("en"));
    }

    void init()
    {
        EntornoPrueba::reiniciar();
        Reloj::establecer(kAhora);
        _plataforma = PlataformaFalsa::instalar();
        _banco = cuenta(QStringLiteral("Banco"));
        _efectivo = cuenta(QStringLiteral("Efectivo"));
    }

    void montoParaCampo_data()
    {
        // The same display rules as the form state, reached through the screen's own static
        // helper.
        QTest::addColumn<double>("monto");
        QTest::addColumn<QString>("texto");
        QTest::newRow("whole") << 1500.0 << QStringLiteral("1500");
        QTest::newRow("one decimal") << 12.5 << QStringLiteral("12.50");
        QTest::newRow("cents") << 0.07 << QStringLiteral("0.07");
        QTest::newRow("large whole, no separators") << 1234567.0 << QStringLiteral("1234567");
    }

    void montoParaCampo()
    {
        QFETCH(double, monto);
        QFETCH(QString, texto);
        QCOMPARE(PantallaFormTransaccion::_montoParaCampo(monto), texto);
    }

    void formatearTamano_data()
    {
        // Sizes below 1024 bytes are shown in B. From 1024 up, the size is divided by 1024 per
        // unit and shown with one decimal: 1536 / 1024 = 1.5 KB, and 2500000 / 1048576 ≈ 2.38,
        // shown as 2.4 MB.
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("texto");
        QTest::newRow("900 B") << qint64(900) << QStringLiteral("900 B");
        QTest::newRow("1023 B") << qint64(1023) << QStringLiteral("1023 B");
        QTest::newRow("1024") << qint64(1024) << QStringLiteral("1.0 KB");
        QTest::newRow("1536") << qint64(1536) << QStringLiteral("1.5 KB");
        QTest::newRow("1 MiB") << qint64(1048576) << QStringLiteral("1.0 MB");
        QTest::newRow("2.5 million") << qint64(2500000) << QStringLiteral("2.4 MB");
    }

    void formatearTamano()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, texto);
        // The form and the receipts screen must agree on every row.
        QCOMPARE(PantallaFormTransaccion::_formatearTamano(bytes), texto);
        QCOMPARE(PantallaRecibos::_formatearTamano(bytes), texto);
    }

    void fechaMaxima_data()
    {
        // The latest date allowed is today plus one calendar month, with a missing day rolling
        // into the next month. 31 January 2025 plus a month is 31 February, three days past 28
        // February, so 3 March. In 2024 February has 29 days, so it is 2 March. 31 March gives 1
        // May.
        QTest::addColumn<QDate>("hoy");
        QTest::addColumn<QDate>("maxima");
        QTest::newRow("31 January rolls to 3 March") << QDate(2025, 1, 31) << QDate(2025, 3, 3);
        QTest::newRow("leap year: 2 March") << QDate(2024, 1, 31) << QDate(2024, 3, 2);
        QTest::newRow("December to January") << QDate(2025, 12, 15) << QDate(2026, 1, 15);
        QTest::newRow("plain month") << QDate(2025, 3, 18) << QDate(2025, 4, 18);
        QTest::newRow("31 March to 1 May") << QDate(2025, 3, 31) << QDate(2025, 5, 1);
    }

    void fechaMaxima()
    {
        QFETCH(QDate, hoy);
        QFETCH(QDate, maxima);
        QCOMPARE(PantallaFormTransaccion::_fechaMaxima(hoy), maxima);
    }

    // Every amount goes through the form: typed, saved, stored or refused
    // with the reason. Money is whole cents.
    void validacionMonto_data()
    {
        // Each row gives the text typed, the amount expected in the database, and the amount
        // field's error, which is empty when the save goes through.
        QTest::addColumn<QString>("texto");
        QTest::addColumn<double>("guardado");
        QTest::addColumn<QString>("mensaje");
        const QString mayorQueCero = QStringLiteral("Amount must be greater than 0.");
        const QString centavos = QStringLiteral("Use at most two decimals (cents).");
        const QString tope = QStringLiteral("Amount must be at most $999,999,999.99.");
        const QString cifras = QStringLiteral("Write the amount in digits, such as 1234.56 or 1,234.56.");
        const QString ambiguo = QStringLiteral("Unclear amount: write cents with one or two digits (1234.50) or "
                                               "thousands in groups of three (1,234).");
        QTest::newRow("thousands separator") << QStringLiteral("1,234.50") << 1234.5 << QString();
        QTest::newRow("pasted with separator and cents") << QStringLiteral("1,500.00") << 1500.0 << QString();
        QTest::newRow("pasted with the dollar sign") << QStringLiteral("$1,500.00") << 1500.0 << QString();
        QTest::newRow("comma decimal mark") << QStringLiteral("12,50") << 12.5 << QString();
        // A point followed by exactly three digits reads as thousands, so "1.234" is 1234 and
        // "1.234,56" is 1234.56.
        QTest::newRow("Spanish grouping") << QStringLiteral("1.234,56") << 1234.56 << QString();
        QTest::newRow("thousands by a point") << QStringLiteral("1.234") << 1234.0 << QString();
        QTest::newRow("spaces trimmed") << QStringLiteral("  42 ") << 42.0 << QString();
        // Exponent forms are refused as not written in digits, even when the value would be in
        // range.
        QTest::newRow("exponent") << QStringLiteral("1e3") << 0.0 << cifras;
        QTest::newRow("one cent") << QStringLiteral("0.01") << 0.01 << QString();
        QTest::newRow("trailing zeros past the cents") << QStringLiteral("12.5000") << 12.5 << QString();
        QTest::newRow("largest amount") << QStringLiteral("999,999,999.99") << 999999999.99 << QString();
        // "1,234.567" has a clear decimal point, so it fails for having three decimals.
        QTest::newRow("three decimals") << QStringLiteral("1,234.567") << 0.0 << centavos;
        // "1234,500" has a comma followed by three digits with no grouping before it, so it could
        // be thousands or a fraction, and it is refused as unclear.
        QTest::newRow("thousand or fraction") << QStringLiteral("1234,500") << 0.0 << ambiguo;
        QTest::newRow("a tenth of a cent") << QStringLiteral("0.001") << 0.0 << centavos;
        // Whole amounts above 999,999,999.99 hit the cap, even with twenty digits; "1e400" is
        // refused earlier, as an exponent.
        QTest::newRow("one billion") << QStringLiteral("1000000000") << 0.0 << tope;
        QTest::newRow("1e12") << QStringLiteral("1e12") << 0.0 << cifras;
        QTest::newRow("twenty digits") << QStringLiteral("99999999999999999999") << 0.0 << tope;
        QTest::newRow("zero") << QStringLiteral("0") << 0.0 << mayorQueCero;
        QTest::newRow("negative") << QStringLiteral("-5") << 0.0 << mayorQueCero;
        // Text that does not read as a positive number, including nan and inf, gets the
        // greater-than-zero message.
        QTest::newRow("letters") << QStringLiteral("abc") << 0.0 << mayorQueCero;
        QTest::newRow("empty") << QString() << 0.0 << mayorQueCero;
        QTest::newRow("not a number") << QStringLiteral("nan") << 0.0 << mayorQueCero;
        QTest::newRow("infinity") << QStringLiteral("inf") << 0.0 << mayorQueCero;
        QTest::newRow("overflow") << QStringLiteral("1e400") << 0.0 << cifras;
    }

    void validacionMonto()
    {
        QFETCH(QString, texto);
        QFETCH(double, guardado);
        QFETCH(QString, mensaje);
        Ventana v(new PantallaFormTransaccion);
        QWidget *f = v.actual();
        escribir(f, "campoMonto", texto);
        // "Café" is not ASCII, so escribir sets it in one step.
        escribir(f, "campoDescripcion", QStringLiteral("Café"));
        pulsar(f, "botonGuardar");
        // An empty expected message means the save must close the window with a positive result.
        if (mensaje.isEmpty()) {
            QVERIFY(v.cerrada && v.resultado);
            QCOMPARE(contar(QStringLiteral("transacciones")), 1);
            QCOMPARE(sql::escalar(db(), QStringLiteral("SELECT monto FROM transacciones")).toDouble(), guardado);
            // What is stored is whole cents, never a longer fraction.
            QCOMPARE(sql::escalar(db(), QStringLiteral("SELECT monto * 100 = ROUND(monto * 100) FROM transacciones")).toInt(), 1);
        } else {
            // On a refusal the form stays open, nothing is stored, and only the amount field
            // carries an error.
            QVERIFY(!v.cerrada);
            QCOMPARE(contar(QStringLiteral("transacciones")), 0);
            QCOMPARE(campoTexto(f, "campoMonto")->error(), mensaje);
            QVERIFY(campoTexto(f, "campoDescripcion")->error().isEmpty());
        }
    }

    // A comma with one or two digits is the decimal mark in either language,
    // and a refusal speaks the interface language.
    void montoEnCadaLengua_data()
    {
        // Five inputs are accepted the same way in English and Spanish; then come refusals whose
        // wording differs by language.
        QTest::addColumn<QString>("lengua");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<double>("guardado");
        QTest::addColumn<QString>("mensaje");
        // addRow builds each row name from the language code, for example "es 1,234".
        for (const char *l : {"en", "es"}) {
            const QString lengua = QString::fromLatin1(l);
            QTest::addRow("%s 12,50", l) << lengua << QStringLiteral("12,50") << 12.5 << QString();
            QTest::addRow("%s 12,5", l) << lengua << QStringLiteral("12,5") << 12.5 << QString();
            QTest::addRow("%s 1.234,56", l) << lengua << QStringLiteral("1.234,56") << 1234.56 << QString();
            QTest::addRow("%s 1,234.56", l) << lengua << QStringLiteral("1,234.56") << 1234.56 << QString();
            // "1,234" has a comma followed by three digits in a grouping position, so it reads as
            // thousands, 1234, in both languages.
            QTest::addRow("%s 1,234", l) << lengua << QStringLiteral("1,234") << 1234.0 << QString();
        }
        QTest::newRow("en ambiguous") << "en" << QStringLiteral("1234,500") << 0.0
                                      << QStringLiteral("Unclear amount: write cents with one or two digits (1234.50) "
                                                        "or thousands in groups of three (1,234).");
        QTest::newRow("es ambiguous") << "es" << QStringLiteral("1234,500") << 0.0
                                      << QStringLiteral("Monto poco claro: escribe los centavos con una o dos cifras "
                                                        "(1234,50) o los miles en grupos de tres (1.234).");
        QTest::newRow("es too large") << "es" << QStringLiteral("1.000.000.000") << 0.0
                                      << QStringLiteral("El monto no puede superar $999,999,999.99.");
        QTest::newRow("es scientific") << "es" << QStringLiteral("1e12") << 0.0
                                       << QStringLiteral("Escribe el monto en cifras, como 1234,56 o 1.234,56.");
    }

    void montoEnCadaLengua()
    {
        QFETCH(QString, lengua);
        QFETCH(QString, texto);
        QFETCH(double, guardado);
        QFETCH(QString, mensaje);
        // Applied before the screen is built, so its texts and messages come out in that language.
        idioma::aplicar(lengua);
        Ventana v(new PantallaFormTransaccion);
        QWidget *f = v.actual();
        escribir(f, "campoMonto", texto);
        escribir(f, "campoDescripcion", QStringLiteral("Café"));
        pulsar(f, "botonGuardar");
        if (mensaje.isEmpty()) {
            QVERIFY(v.cerrada && v.resultado);
            QCOMPARE(sql::escalar(db(), QStringLiteral("SELECT monto FROM transacciones")).toDouble(), guardado);
        } else {
            QVERIFY(!v.cerrada);
            QCOMPARE(contar(QStringLiteral("transacciones")), 0);
            QCOMPARE(campoTexto(f, "campoMonto")->error(), mensaje);
        }
    }

    void descripcionObligatoria()
    {
        Ventana v(new PantallaFormTransaccion);
        QWidget *f = v.actual();
        escribir(f, "campoMonto", QStringLiteral("10"));
        // Spaces alone count as a blank description.
        escribir(f, "campoDescripcion", QStringLiteral("   "));
        pulsar(f, "botonGuardar");
        QVERIFY(!v.cerrada);
        QCOMPARE(campoTexto(f, "campoDescripcion")->error(), QStringLiteral("Description is required."));
        QCOMPARE(contar(QStringLiteral("transacciones")), 0);
        // Fixed fields validate again on the next save.
        escribir(f, "campoDescripcion", QStringLiteral("Bus"));
        // Return in the description field saves, so this second save runs validation again on the
        // corrected text.
        QTest::keyClick(campoTexto(f, "campoDescripcion")->editor(), Qt::Key_Return);
        QVERIFY(v.cerrada && v.resultado);
        QCOMPARE(contar(QStringLiteral("transacciones")), 1);
    }

    void guardaGastoNuevo()
    {
        auto *form = new PantallaFormTransaccion;
        Ventana v(form);
        // A form opened without a transaction is titled as new.
        QCOMPARE(v.actual()->findChild<QLabel *>(QStringLiteral("tituloPagina"))->text(), QStringLiteral("New Transaction"));
        QCOMPARE(form->tipo(), QStringLiteral("gasto"));
        // A new transaction starts at the amount.
        QTRY_VERIFY(campoTexto(form, "campoMonto")->editor()->hasFocus());
        // Expense is the starting type, and goals are offered only for income, so the goal list is
        // hidden.
        QVERIFY(!visible(combo(form, "campoMeta")));
        // Clothing is the first expense category by English name, and Banco is the first account
        // by name.
        QCOMPARE(combo(form, "campoCategoria")->currentText(), QStringLiteral("Clothing"));
        QCOMPARE(combo(form, "campoCuenta")->currentText(), QStringLiteral("Banco"));
        escribir(form, "campoMonto", QStringLiteral("86.4"));
        escribir(form, "campoDescripcion", QStringLiteral("  Groceries  "));
        form->findChild<QPlainTextEdit *>(QStringLiteral("campoNotas"))->setPlainText(QStringLiteral("  weekly  "));
        // Index 1 of the account list is Efectivo.
        combo(form, "campoCuenta")->setCurrentIndex(1);
        pulsar(form, "botonGuardar");
        QVERIFY(v.cerrada && v.resultado);

        // The first stored transaction has id 1 in the fresh database.
        const Transaccion t = leer(1);
        QCOMPARE(t.fecha, QStringLiteral("2025-03-18"));
        // The description and notes are stored trimmed, "86.4" becomes 86.4, and the category
        // stays the preselected kRopa.
        QCOMPARE(t.descripcion, QStringLiteral("Groceries"));
        QCOMPARE(t.monto, 86.4);
        QCOMPARE(t.tipo, QStringLiteral("gasto"));
        QCOMPARE(t.cuentaId, _efectivo);
        QCOMPARE(t.categoriaId, std::optional<qint64>(kRopa));
        QCOMPARE(t.ambitoId, std::optional<qint64>(kPersonal));
        QCOMPARE(t.cuentaDestinoId, std::nullopt);
        QCOMPARE(t.metaId, std::nullopt);
        QCOMPARE(t.notas, std::optional<QString>(QStringLiteral("weekly")));
        QCOMPARE(t.tipoFiscal, std::nullopt);
        // The creation stamp comes from the fixed clock; a new row has no update stamp.
        QCOMPARE(t.creadoEn, QStringLiteral("2025-03-18T10:30:00.000"));
        QCOMPARE(t.actualizadoEn, std::nullopt);
    }

    // The Save key saves from the notes too, where Enter is a new line.
    void teclaGuardarDesdeLasNotas()
    {
        Ventana v(new PantallaFormTransaccion);
        QWidget *f = v.actual();
        // The window must be active for the Save shortcut to reach it.
        f->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f->window()));
        escribir(f, "campoMonto", QStringLiteral("5"));
        escribir(f, "campoDescripcion", QStringLiteral("Tea"));
        auto *notas = f->findChild<QPlainTextEdit *>(QStringLiteral("campoNotas"));
        notas->setFocus();
        // Return inside the notes adds a line and must not save.
        QTest::keyClick(notas, Qt::Key_Return);
        QVERIFY(!v.cerrada);
        // The platform's standard Save key sequence saves even from the notes field.
        QTest::keySequence(notas, QKeySequence::Save);
        QTRY_VERIFY(v.cerrada && v.resultado);
        QCOMPARE(contar(QStringLiteral("transacciones")), 1);
    }

    void notasEnBlancoNoSeGuardan()
    {
        Ventana v(new PantallaFormTransaccion);
        QWidget *f = v.actual();
        escribir(f, "campoMonto", QStringLiteral("5"));
        escribir(f, "campoDescripcion", QStringLiteral("Tea"));
        // Whitespace and a line break only, so the row is stored with no notes.
        f->findChild<QPlainTextEdit *>(QStringLiteral("campoNotas"))->setPlainText(QStringLiteral(" \n "));
        pulsar(f, "botonGuardar");
        QCOMPARE(leer(1).notas, std::nullopt);
    }

    void transferenciaRechazada_data()
    {
        // With conDestino false, a new transfer never gets a destination picked; with it true, a
        // stored transfer whose destination equals its origin is edited.
        QTest::addColumn<bool>("conDestino");
        QTest::newRow("no destination") << false;
        QTest::newRow("destination equals origin") << true;
    }

    void transferenciaRechazada()
    {
        QFETCH(bool, conDestino);
        Pagina *pagina = nullptr;
        if (conDestino) {
            // A stored transfer to its own account (an older, damaged row).
            const qint64 id = guardar(nueva(QStringLiteral("2025-03-02"), QStringLiteral("Loop"), 50, QStringLiteral("transferencia"), _banco, std::nullopt, _banco));
            // leer(id) reloads the stored row, so the form opens in edit mode with Banco as both
            // origin and destination.
            pagina = new PantallaFormTransaccion(leer(id));
        } else {
            pagina = new PantallaFormTransaccion;
        }
        Ventana v(pagina);
        if (!conDestino) {
            // Switching to transfer leaves the destination unchosen.
            pulsar(pagina, "segmentoTransferencia");
            escribir(pagina, "campoMonto", QStringLiteral("50"));
            escribir(pagina, "campoDescripcion", QStringLiteral("Savings"));
        }
        // Counted after setup, so the count includes the stored row in the second case.
        const qint64 antes = contar(QStringLiteral("transacciones"));
        // The only stored row has id 1; it is read before saving so that any rewrite would show
        // up.
        const Transaccion original = conDestino ? leer(1) : Transaccion{};
        pulsar(pagina, "botonGuardar");
        QVERIFY(!v.cerrada);
        // Both cases give the same message: a missing destination is refused just like one equal
        // to the origin.
        QCOMPARE(aviso(pagina), QStringLiteral("Origin and destination accounts must be different."));
        QCOMPARE(contar(QStringLiteral("transacciones")), antes);
        if (conDestino)
            QCOMPARE(leer(1), original);
    }

    void transferenciaGuarda()
    {
        auto *form = new PantallaFormTransaccion;
        Ventana v(form);
        // In transfer mode, the single account and the category give way to an origin and
        // destination pair.
        pulsar(form, "segmentoTransferencia");
        QVERIFY(!visible(combo(form, "campoCategoria")));
        QVERIFY(!visible(combo(form, "campoCuenta")));
        QVERIFY(visible(combo(form, "campoCuentaOrigen")));
        // The destination list leaves the origin out.
        QCOMPARE(combo(form, "campoCuentaDestino")->count(), 1);
        // The origin defaults to Banco, the first account by name, so Efectivo is the only
        // destination offered.
        QCOMPARE(combo(form, "campoCuentaDestino")->itemText(0), QStringLiteral("Efectivo"));
        // The destination is picked explicitly rather than relying on a preselected one.
        combo(form, "campoCuentaDestino")->setCurrentIndex(0);
        escribir(form, "campoMonto", QStringLiteral("200"));
        escribir(form, "campoDescripcion", QStringLiteral("Cash for the week"));
        pulsar(form, "botonGuardar");
        QVERIFY(v.cerrada && v.resultado);
        const Transaccion t = leer(1);
        // The record carries an origin and a destination, and neither a category nor a goal.
        QCOMPARE(t.tipo, QStringLiteral("transferencia"));
        QCOMPARE(t.cuentaId, _banco);
        QCOMPARE(t.cuentaDestinoId, std::optional<qint64>(_efectivo));
        QCOMPARE(t.categoriaId, std::nullopt);
        QCOMPARE(t.metaId, std::nullopt);
    }

    void origenIgualAlDestinoMueveElDestino()
    {
        // Only its presence matters: it makes Ahorro the first account by name, and so the default
        // origin.
        const qint64 tercera = cuenta(QStringLiteral("Ahorro"));
        Q_UNUSED(tercera);
        auto *form = new PantallaFormTransaccion;
        Ventana v(form);
        pulsar(form, "segmentoTransferencia");
        // Accounts by name: Ahorro, Banco, Efectivo. Origin Ahorro, destination Banco.
        QCOMPARE(combo(form, "campoCuentaOrigen")->currentText(), QStringLiteral("Ahorro"));
        // The destination list leaves out the origin, Ahorro, so index 0 is Banco.
        combo(form, "campoCuentaDestino")->setCurrentIndex(0);
        QCOMPARE(combo(form, "campoCuentaDestino")->currentText(), QStringLiteral("Banco"));
        // The origin becomes Banco: the destination moves to the first other account.
        combo(form, "campoCuentaOrigen")->setCurrentIndex(1);
        // Ahorro is the first account other than the new origin, so the destination moves there.
        QCOMPARE(combo(form, "campoCuentaDestino")->currentText(), QStringLiteral("Ahorro"));
    }

    void cambioDeTipoRecargaCategoriasYMeta()
    {
        // One active goal in scope 1; it is the goal id 1 checked at the end.
        sql::ejecutar(db(), QStringLiteral("INSERT INTO metas_ahorro (ambito_id, nombre, monto_objetivo, activa, creado_en)"
                                           " VALUES (1, 'Emergency fund', 5000, 1, '2025-01-01T00:00:00.000')"));
        auto *form = new PantallaFormTransaccion;
        Ventana v(form);
        // The goal list is hidden for the starting expense type.
        QVERIFY(!visible(combo(form, "campoMeta")));
        pulsar(form, "segmentoIngreso");
        // Income categories only, the first chosen; the goal offered, none chosen.
        QCOMPARE(combo(form, "campoCategoria")->count(), 2);
        QCOMPARE(combo(form, "campoCategoria")->currentText(), QStringLiteral("Other income"));
        QVERIFY(visible(combo(form, "campoMeta")));
        // Index 0 of the goal list is "None", so no goal is chosen by default.
        QCOMPARE(combo(form, "campoMeta")->currentText(), QStringLiteral("None"));
        combo(form, "campoMeta")->setCurrentIndex(1);
        // Index 1 of the two income categories is the salary category, kSalario.
        combo(form, "campoCategoria")->setCurrentIndex(1);
        // "3,200" uses a thousands comma, so it is stored as 3200.
        escribir(form, "campoMonto", QStringLiteral("3,200"));
        escribir(form, "campoDescripcion", QStringLiteral("Salary"));
        pulsar(form, "botonGuardar");
        const Transaccion t = leer(1);
        QCOMPARE(t.tipo, QStringLiteral("ingreso"));
        QCOMPARE(t.categoriaId, std::optional<qint64>(kSalario));
        // The inserted goal, id 1, is stored with the income.
        QCOMPARE(t.metaId, std::optional<qint64>(1));
        QCOMPARE(t.monto, 3200.0);
    }

    void volverAGastoQuitaLaMeta()
    {
        // The same goal as in the test above, so the income side has one to pick.
        sql::ejecutar(db(), QStringLiteral("INSERT INTO metas_ahorro (ambito_id, nombre, monto_objetivo, activa, creado_en)"
                                           " VALUES (1, 'Emergency fund', 5000, 1, '2025-01-01T00:00:00.000')"));
        auto *form = new PantallaFormTransaccion;
        Ventana v(form);
        pulsar(form, "segmentoIngreso");
        // A goal is chosen under income, and then the type goes back to expense.
        combo(form, "campoMeta")->setCurrentIndex(1);
        pulsar(form, "segmentoGasto");
        // Back on expense, the category list reloads and Clothing is chosen again.
        QCOMPARE(combo(form, "campoCategoria")->currentText(), QStringLiteral("Clothing"));
        escribir(form, "campoMonto", QStringLiteral("9"));
        escribir(form, "campoDescripcion", QStringLiteral("Lunch"));
        pulsar(form, "botonGuardar");
        // The goal, now hidden, is not carried into the expense.
        QCOMPARE(leer(1).metaId, std::nullopt);
        QCOMPARE(leer(1).categoriaId, std::optional<qint64>(kRopa));
    }

    void sinEspacioActivo()
    {
        // With the Personal scope archived, the form hides both the scope and the category lists,
        // yet still saves, leaving both null.
        AmbitoRepositorio().archivar(kPersonal);
        auto *form = new PantallaFormTransaccion;
        Ventana v(form);
        QVERIFY(!visible(combo(form, "campoAmbito")));
        QVERIFY(!visible(combo(form, "campoCategoria")));
        escribir(form, "campoMonto", QStringLiteral("3"));
        escribir(form, "campoDescripcion", QStringLiteral("Coffee"));
        pulsar(form, "botonGuardar");
        QVERIFY(v.cerrada && v.resultado);
        QCOMPARE(leer(1).ambitoId, std::nullopt);
        QCOMPARE(leer(1).categoriaId, std::nullopt);
    }

    // With no active account the form says why it cannot save.
    void sinCuentaActivaNoGuarda()
    {
        // Both accounts are archived, so no account is active.
        CuentaRepositorio().archivar(_banco);
        CuentaRepositorio().archivar(_efectivo);
        Ventana v(new PantallaFormTransaccion);
        QWidget *f = v.actual();
        // The empty state is read from the list field's visible text, not from the drop-down
        // itself.
        QCOMPARE(campoLista(f, "campoCuenta")->textoVisible(), QStringLiteral("No active account"));
        // An invalid amount comes first, to show that field errors and the missing-account notice
        // appear on the same save.
        escribir(f, "campoMonto", QStringLiteral("abc"));
        pulsar(f, "botonGuardar");
        // The fields are still validated, and the missing account is said.
        QCOMPARE(campoTexto(f, "campoMonto")->error(), QStringLiteral("Amount must be greater than 0."));
        // Once the fields are valid, the account is still missing: nothing is saved and the form
        // stays open.
        QCOMPARE(aviso(f), QStringLiteral("There is no active account to record this in. Add an account first."));
        escribir(f, "campoMonto", QStringLiteral("3"));
        escribir(f, "campoDescripcion", QStringLiteral("Coffee"));
        pulsar(f, "botonGuardar");
        QVERIFY(!v.cerrada);
        QCOMPARE(aviso(f), QStringLiteral("There is no active account to record this in. Add an account first."));
        QCOMPARE(contar(QStringLiteral("transacciones")), 0);
    }

    void edicionConCuentaArchivada()
    {
        // The account is created, used by the stored row, and then archived, so the edit form
        // finds it inactive.
        const qint64 vieja = cuenta(QStringLiteral("Antigua"));
        Transaccion original = nueva(QStringLiteral("2025-02-10"), QStringLiteral("Rent"), 1500, QStringLiteral("gasto"), vieja, kComida);
        // The notes are set so the edit form's notes field has something to show.
        original.notas = QStringLiteral("February");
        const qint64 id = guardar(original);
        CuentaRepositorio().archivar(vieja);

        auto *form = new PantallaFormTransaccion(leer(id));
        Ventana v(form);
        QVERIFY(form->esEdicion());
        QCOMPARE(v.actual()->findChild<QLabel *>(QStringLiteral("tituloPagina"))->text(), QStringLiteral("Edit Transaction"));
        // 1500 is a whole amount, so it shows without decimals.
        QCOMPARE(campoTexto(form, "campoMonto")->texto(), QStringLiteral("1500"));
        QCOMPARE(campoTexto(form, "campoDescripcion")->texto(), QStringLiteral("Rent"));
        QCOMPARE(form->findChild<QPlainTextEdit *>(QStringLiteral("campoNotas"))->toPlainText(), QStringLiteral("February"));
        // Editing keeps the stored date rather than today.
        QCOMPARE(form->fecha(), QDate(2025, 2, 10));
        // The archived account gives way to the first active one, shown and saved.
        QCOMPARE(combo(form, "campoCuenta")->currentText(), QStringLiteral("Banco"));
        // Edit mode manages receipts on their own screen.
        QVERIFY(form->findChild<QWidget *>(QStringLiteral("tarjetaRecibos")));
        QVERIFY(!form->findChild<QWidget *>(QStringLiteral("tarjetaAgregarRecibo")));
        // Unlike a new form, focus does not start on the amount.
        QVERIFY(!campoTexto(form, "campoMonto")->editor()->hasFocus());

        // Only the amount changes, written with a thousands comma; everything else stays as
        // loaded.
        escribir(form, "campoMonto", QStringLiteral("1,550.75"));
        pulsar(form, "botonGuardar");
        QVERIFY(v.cerrada && v.resultado);
        // Still one row: the edit updates the transaction in place.
        QCOMPARE(contar(QStringLiteral("transacciones")), 1);
        const Transaccion t = leer(id);
        QCOMPARE(t.cuentaId, _banco);
        QCOMPARE(t.monto, 1550.75);
        QCOMPARE(t.fecha, QStringLiteral("2025-02-10"));
        // The creation stamp and the date are kept, the update stamp comes from the clock, and the
        // stored account is now Banco.
        QCOMPARE(t.creadoEn, original.creadoEn);
        QCOMPARE(t.actualizadoEn, std::optional<QString>(QStringLiteral("2025-03-18T10:30:00.000")));
    }

    void edicionMuestraDosDecimales()
    {
        // 12.5 is stored, and the field shows it with two decimals.
        const qint64 id = guardar(nueva(QStringLiteral("2025-03-01"), QStringLiteral("Snack"), 12.5, QStringLiteral("gasto"), _banco, kComida));
        auto *form = new PantallaFormTransaccion(leer(id));
        Ventana v(form);
        QCOMPARE(campoTexto(form, "campoMonto")->texto(), QStringLiteral("12.50"));
    }

    // An older row with a finer amount opens rounded to the cents every list
    // shows, and says so: saving never rewrites it silently.
    void edicionDeMontoMasFino_data()
    {
        // Each row gives the stored amount, the text shown in the field, the stored figure the
        // note must quote (empty means no note), and the amount after saving, where 0 means the
        // save is refused.
        QTest::addColumn<double>("guardado");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("nota");
        QTest::addColumn<double>("trasGuardar"); // 0: refused
        // 12.345 opens as "12.35" with a note and saves as 12.35. 0.001 opens as "0.00", which
        // fails the greater-than-zero rule, so the row keeps 0.001. 12.34 opens unchanged, with no
        // note.
        QTest::newRow("12.345") << 12.345 << QStringLiteral("12.35") << QStringLiteral("12.345") << 12.35;
        QTest::newRow("a tenth of a cent") << 0.001 << QStringLiteral("0.00") << QStringLiteral("0.001") << 0.0;
        QTest::newRow("whole cents say nothing") << 12.34 << QStringLiteral("12.34") << QString() << 12.34;
    }

    void edicionDeMontoMasFino()
    {
        QFETCH(double, guardado);
        QFETCH(QString, campo);
        QFETCH(QString, nota);
        QFETCH(double, trasGuardar);
        const qint64 id = guardar(nueva(QStringLiteral("2025-03-01"), QStringLiteral("Old row"), guardado, QStringLiteral("gasto"), _banco, kComida));
        auto *form = new PantallaFormTransaccion(leer(id));
        Ventana v(form);
        QCOMPARE(campoTexto(form, "campoMonto")->texto(), campo);
        auto *etiquetaNota = form->findChild<QLabel *>(QStringLiteral("notaMonto"));
        QCOMPARE(visible(etiquetaNota), !nota.isEmpty());
        if (!nota.isEmpty())
            QCOMPARE(etiquetaNota->text(), QStringLiteral("The stored amount was %1; it is shown and saved rounded to cents.").arg(nota));
        // Only the description is changed, so the amount is saved exactly as displayed.
        escribir(form, "campoDescripcion", QStringLiteral("New words"));
        pulsar(form, "botonGuardar");
        if (trasGuardar > 0) {
            QVERIFY(v.cerrada && v.resultado);
            QCOMPARE(leer(id).monto, trasGuardar);
        } else {
            QVERIFY(!v.cerrada);
            QCOMPARE(campoTexto(form, "campoMonto")->error(), QStringLiteral("Amount must be greater than 0."));
            QCOMPARE(leer(id).monto, guardado);
        }
    }

    // Description and notes show how much room is left once they near their
    // limit, and what is typed past it is refused where it was typed.
    void contadoresCercaDelLimite_data()
    {
        // Each row gives the object name of the counter label and the field's limit.
        QTest::addColumn<QString>("contador");
        QTest::addColumn<int>("maximo");
        QTest::newRow("description") << QStringLiteral("contadorDescripcion") << 200;
        QTest::newRow("notes") << QStringLiteral("contadorNotas") << 500;
    }

    void contadoresCercaDelLimite()
    {
        QFETCH(QString, contador);
        QFETCH(int, maximo);
        auto *form = new PantallaFormTransaccion;
        Ventana v(form);
        auto *etiqueta = form->findChild<QLabel *>(contador);
        QVERIFY(etiqueta);
        const bool notas = contador == QLatin1String("contadorNotas");
        auto *editorNotas = form->findChild<QPlainTextEdit *>(QStringLiteral("campoNotas"));
        QLineEdit *editorDescripcion = campoTexto(form, "campoDescripcion")->editor();
        // Sets the whole text of whichever field the row tests.
        const auto poner = [&](const QString &t) {
            if (notas)
                editorNotas->setPlainText(t);
            else
                editorDescripcion->setText(t);
        };
        const auto texto = [&] { return notas ? editorNotas->toPlainText() : editorDescripcion->text(); };
        // At half the limit the counter is hidden; at the limit minus 10 (190 of 200, or 490 of
        // 500) it shows as used / limit.
        poner(QString(maximo / 2, QLatin1Char('a')));
        QVERIFY(!visible(etiqueta));
        poner(QString(maximo - 10, QLatin1Char('a')));
        QVERIFY(visible(etiqueta));
        QCOMPARE(etiqueta->text(), QStringLiteral("%1 / %2").arg(maximo - 10).arg(maximo));
        // Typing past the limit in the middle keeps the text's end.
        poner(QString(maximo - 1, QLatin1Char('a')) + QLatin1Char('Z'));
        // maximo - 1 letters plus 'Z' fill the field exactly, so the two keys typed at position 5
        // land past the limit.
        if (notas) {
            editorNotas->setFocus();
            QTextCursor c = editorNotas->textCursor();
            c.setPosition(5);
            editorNotas->setTextCursor(c);
            QTest::keyClicks(editorNotas, QStringLiteral("xy"));
        } else {
            editorDescripcion->setFocus();
            editorDescripcion->setCursorPosition(5);
            QTest::keyClicks(editorDescripcion, QStringLiteral("xy"));
        }
        // The two typed characters are refused where they were typed: the length stays at the
        // limit and the 'Z' stays last.
        QCOMPARE(texto().size(), maximo);
        QVERIFY(texto().endsWith(QLatin1Char('Z')));
        QCOMPARE(etiqueta->text(), QStringLiteral("%1 / %1 · limit reached").arg(maximo));
        // The counter switches to its error role once the limit is reached.
        QCOMPARE(etiqueta->property("rol").toString(), QStringLiteral("error"));
    }

    // A failed reload of the categories is said as such.
    void errorAlCargarCategorias()
    {
        // The form loads its categories before the table is renamed, so the type change then
        // reloads them against a missing table.
        auto *form = new PantallaFormTransaccion;
        Ventana v(form);
        sql::ejecutar(db(), QStringLiteral("ALTER TABLE categorias RENAME TO categorias_apartadas"));
        pulsar(form, "segmentoIngreso");
        // The message starts with the categories wording and a line break, and does not mention
        // transactions.
        QVERIFY2(aviso(form).startsWith(QStringLiteral("Error loading categories.\n")), qPrintable(aviso(form)));
        QVERIFY(!aviso(form).contains(QStringLiteral("transactions")));
        QVERIFY(!visible(combo(form, "campoCategoria")));
        // The type still switches even though its categories could not be loaded.
        QCOMPARE(form->tipo(), QStringLiteral("ingreso"));
    }

    // At 400 px the two accounts of a transfer share the width, and a long
    // name ends in "…".
    void transferenciaEstrecha()
    {
        // A long account name, too long to fit in half of a 400 px width.
        cuenta(QStringLiteral("Joint household checking account at the credit union"));
        auto *form = new PantallaFormTransaccion;
        Ventana v(form);
        // The navigation window, not the page, is resized to 400 by 700 pixels.
        v.nav.resize(400, 700);
        pulsar(form, "segmentoTransferencia");
        QComboBox *destino = combo(form, "campoCuentaDestino");
        destino->setCurrentIndex(destino->findText(QStringLiteral("Joint household checking account at the credit union")));
        // Lets the new size be laid out; the wait below covers any later layout passes.
        QCoreApplication::processEvents();
        // Waits until the origin list has reached its final width.
        QTRY_VERIFY(combo(form, "campoCuentaOrigen")->width() > 100);
        const int anchoOrigen = combo(form, "campoCuentaOrigen")->width();
        const int anchoDestino = destino->width();
        // Origin and destination share the width, within 2 px of each other.
        QVERIFY2(std::abs(anchoOrigen - anchoDestino) <= 2, qPrintable(QStringLiteral("%1 vs %2").arg(anchoOrigen).arg(anchoDestino)));
        // The drop-down keeps the full name; only the drawn text is cut short, ending in U+2026.
        QCOMPARE(combo(form, "campoCuentaDestino")->currentText(), QStringLiteral("Joint household checking account at the credit union"));
        QVERIFY2(campoLista(form, "campoCuentaDestino")->textoVisible().endsWith(QChar(0x2026)),
                 qPrintable(campoLista(form, "campoCuentaDestino")->textoVisible()));
    }

    // A screen reader names each list field by its label, not its value.
    void listasNombradasPorSuEtiqueta_data()
    {
        // Each row gives the drop-down's object name, its label and its expected value.
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("etiqueta");
        QTest::addColumn<QString>("valor");
        QTest::newRow("space") << QStringLiteral("campoAmbito") << QStringLiteral("Space") << QStringLiteral("Personal");
        QTest::newRow("account") << QStringLiteral("campoCuenta") << QStringLiteral("Account") << QStringLiteral("Banco");
        QTest::newRow("category") << QStringLiteral("campoCategoria") << QStringLiteral("Category") << QStringLiteral("Clothing");
    }

    void listasNombradasPorSuEtiqueta()
    {
        QFETCH(QString, campo);
        QFETCH(QString, etiqueta);
        QFETCH(QString, valor);
        auto *form = new PantallaFormTransaccion;
        Ventana v(form);
        QComboBox *c = form->findChild<QComboBox *>(campo);
        // The accessible interface must give the label as Name, the current choice as Value, and
        // the combo box role.
        QAccessibleInterface *interfaz = QAccessible::queryAccessibleInterface(c);
        QVERIFY(interfaz);
        QCOMPARE(interfaz->text(QAccessible::Name), etiqueta);
        QCOMPARE(interfaz->text(QAccessible::Value), valor);
        QCOMPARE(interfaz->role(), QAccessible::ComboBox);
    }

    void modoCopia()
    {
        // A stored expense dated 2025-01-07 on Efectivo, opened as a copy by passing true.
        Transaccion original = nueva(QStringLiteral("2025-01-07"), QStringLiteral("Gym"), 30, QStringLiteral("gasto"), _efectivo, kTransporte);
        const qint64 id = guardar(original);
        auto *form = new PantallaFormTransaccion(leer(id), true);
        Ventana v(form);
        // A copy is a new transaction: not edit mode, titled as new, and dated today.
        QVERIFY(!form->esEdicion());
        QCOMPARE(v.actual()->findChild<QLabel *>(QStringLiteral("tituloPagina"))->text(), QStringLiteral("New Transaction"));
        QCOMPARE(form->fecha(), QDate(2025, 3, 18));
        QCOMPARE(campoTexto(form, "campoMonto")->texto(), QStringLiteral("30"));
        QCOMPARE(combo(form, "campoCuenta")->currentText(), QStringLiteral("Efectivo"));
        QCOMPARE(combo(form, "campoCategoria")->currentText(), QStringLiteral("Transport"));
        // A copy offers receipts to attach but carries none over from the original.
        QVERIFY(form->findChild<QWidget *>(QStringLiteral("tarjetaAgregarRecibo")));
        QVERIFY(form->recibosPendientes().isEmpty());
        pulsar(form, "botonGuardar");
        QVERIFY(v.cerrada && v.resultado);
        // Saving the copy adds a second row.
        QCOMPARE(contar(QStringLiteral("transacciones")), 2);
        Transaccion guardadaOriginal = leer(id);
        // The original object was built without an id, so the id is cleared before comparing the
        // stored row with it.
        guardadaOriginal.id.reset();
        QCOMPARE(guardadaOriginal, original);
        // The copy gets the next id, the clock's date and creation stamp, and no update stamp.
        const Transaccion copia = leer(id + 1);
        QCOMPARE(copia.fecha, QStringLiteral("2025-03-18"));
        QCOMPARE(copia.descripcion, QStringLiteral("Gym"));
        QCOMPARE(copia.cuentaId, _efectivo);
        QCOMPARE(copia.categoriaId, std::optional<qint64>(kTransporte));
        QCOMPARE(copia.creadoEn, QStringLiteral("2025-03-18T10:30:00.000"));
        QCOMPARE(copia.actualizadoEn, std::nullopt);
    }

    // A wheel turned over a list field while scrolling the form must leave
    // the choice as it was, focused or not.
    void ruedaSobreUnaListaNoCambiaLaEleccion()
    {
        auto *form = new PantallaFormTransaccion;
        Ventana v(form);
        QComboBox *categoria = combo(form, "campoCategoria");
        // Waits until the list holds more than one choice, so a turned wheel could change it.
        QTRY_VERIFY(categoria->count() > 1);
        const int antes = categoria->currentIndex();
        // Tried first without focus, then with focus.
        for (bool conFoco : {false, true}) {
            if (conFoco)
                categoria->setFocus();
            for (int delta : {-120, 120, -120}) {
                const QPointF punto(10, 10);
                // Wheel events of one notch each way, sent straight to the drop-down at a point
                // inside it.
                QWheelEvent rueda(punto, categoria->mapToGlobal(punto), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                                  Qt::NoScrollPhase, false);
                QCoreApplication::sendEvent(categoria, &rueda);
            }
            QCOMPARE(categoria->currentIndex(), antes);
        }
    }

    void cancelarCierraSinGuardar()
    {
        Ventana v(new PantallaFormTransaccion);
        QWidget *f = v.actual();
        escribir(f, "campoMonto", QStringLiteral("5"));
        escribir(f, "campoDescripcion", QStringLiteral("Tea"));
        // Cancel closes the form with a negative result and stores nothing.
        pulsar(f, "botonCancelar");
        QVERIFY(v.cerrada);
        QVERIFY(!v.resultado);
        QCOMPARE(contar(QStringLiteral("transacciones")), 0);
    }

    void selectorDeFechaConLimites()
    {
        auto *form = new PantallaFormTransaccion;
        Ventana v(form);
        QDate minimo, maximo;
        // Answers the next dialog shown: it records the calendar's bounds, picks 2 April 2025 and
        // accepts.
        dialogos::responderSiguiente([&](QDialog &d) {
            auto *f = qobject_cast<DialogoFecha *>(&d);
            QVERIFY(f);
            minimo = f->calendario()->minimumDate();
            maximo = f->calendario()->maximumDate();
            f->calendario()->setSelectedDate(QDate(2025, 4, 2));
            f->accept();
        });
        QTest::mouseClick(campoTexto(form, "campoFecha")->editor(), Qt::LeftButton);
        // The click opens the picker on the next turn of the event loop.
        QTRY_COMPARE(dialogos::respuestasPendientes(), 0);
        // The lower bound is fixed at 1 January 2000; the upper one is _fechaMaxima of the clock's
        // date, 18 March plus a month.
        QCOMPARE(minimo, QDate(2000, 1, 1));
        QCOMPARE(maximo, QDate(2025, 4, 18));
        QCOMPARE(form->fecha(), QDate(2025, 4, 2));
        // The field shows the picked date in the English interface's format.
        QCOMPARE(campoTexto(form, "campoFecha")->texto(), QStringLiteral("Apr 2, 2025"));
        // Dismissing the picker changes nothing.
        dialogos::responderSiguiente(QDialog::Rejected);
        // A rejected dialog leaves 2 April in place.
        QTest::mouseClick(campoTexto(form, "campoFecha")->editor(), Qt::LeftButton);
        QTRY_COMPARE(dialogos::respuestasPendientes(), 0);
        QCOMPARE(form->fecha(), QDate(2025, 4, 2));
    }

    void recibosPendientesSeGuardanEnElMesActual()
    {
        // 15 bytes, so its pending row reads "15 B".
        const QByteArray contenidoPdf("%PDF-1.4 ticket");
        const QString pdfA = archivoElegido(QStringLiteral("ticket.pdf"), contenidoPdf, QStringLiteral("a"));
        // Same file name as pdfA but in a different folder, with 2500 bytes, shown as "2.4 KB".
        const QString pdfB = archivoElegido(QStringLiteral("ticket.pdf"), QByteArray(2500, 'x'), QStringLiteral("b"));
        // The picked picture's name is not kept; it is saved as recibo_ plus the clock's
        // milliseconds, with a lowercase .png.
        const QString foto = imagenElegida(QStringLiteral("IMG_01.PNG"));

        auto *form = new PantallaFormTransaccion;
        Ventana v(form);
        // The fake returns this path on the next gallery pick.
        _plataforma->imagen = foto;
        adjuntar(form, "opcionGaleria");
        // The pick is handled later, so the pending list is waited for.
        QTRY_COMPARE(form->recibosPendientes().size(), 1);
        // The gallery is asked for as the image source.
        QCOMPARE(_plataforma->fuentesPedidas, QList<FuenteImagen>{FuenteImagen::galeria});
        _plataforma->archivo = pdfA;
        adjuntar(form, "opcionPdf");
        QTRY_COMPARE(form->recibosPendientes().size(), 2);
        // The PDF option limits the picker to PDFs.
        QVERIFY(_plataforma->ultimoSoloPdf);
        _plataforma->archivo = pdfB;
        adjuntar(form, "opcionPdf");
        QTRY_COMPARE(form->recibosPendientes().size(), 3);

        const auto &p = form->recibosPendientes();
        QCOMPARE(p[0].tipo, QStringLiteral("imagen"));
        // The name is built from the clock, not from IMG_01.PNG.
        QCOMPARE(p[0].nombre, QStringLiteral("recibo_%1.png").arg(kAhora.toMSecsSinceEpoch()));
        QCOMPARE(p[1].tipo, QStringLiteral("pdf"));
        QCOMPARE(p[1].nombre, QStringLiteral("ticket.pdf"));
        QCOMPARE(p[2].tamano, 2500);
        // Each shows as a row with its size.
        QStringList tamanos;
        for (auto *l : form->findChildren<QLabel *>(QStringLiteral("tamanoPendiente")))
            tamanos << l->text();
        QCOMPARE(tamanos.size(), 3);
        QVERIFY(tamanos.contains(QStringLiteral("2.4 KB")));
        QVERIFY(tamanos.contains(QStringLiteral("15 B")));
        // Nothing is copied before the save.
        QVERIFY(!QDir(documentos() + QStringLiteral("/recibos")).exists());

        // The pending receipts are copied only by this save.
        escribir(form, "campoMonto", QStringLiteral("12"));
        escribir(form, "campoDescripcion", QStringLiteral("Lunch"));
        pulsar(form, "botonGuardar");
        QVERIFY(v.cerrada && v.resultado);

        // The month of saving, not the transaction's; the same name twice never shares a file.
        const QString mes = documentos() + QStringLiteral("/recibos/2025-03");
        // In sorted order "ticket (1).pdf" comes before "ticket.pdf", because a space sorts before
        // a point; the second ticket.pdf was renamed with " (1)".
        QCOMPARE(archivosBajo(mes), (QStringList{QStringLiteral("recibo_%1.png").arg(kAhora.toMSecsSinceEpoch()),
                                                QStringLiteral("ticket (1).pdf"), QStringLiteral("ticket.pdf")}));
        // Three rows for transaction 1, each with its own path.
        QCOMPARE(sql::escalar(db(), QStringLiteral("SELECT COUNT(DISTINCT ruta_archivo) FROM recibos WHERE transaccion_id = 1")).toLongLong(), 3);
        const auto filas = sql::consultar(db(), QStringLiteral("SELECT * FROM recibos ORDER BY id"));
        // Paths are stored relative to the data folder, and the first PDF keeps its plain name.
        QCOMPARE(filas[1].value(QStringLiteral("ruta_archivo")).toString(), QStringLiteral("recibos/2025-03/ticket.pdf"));
        QCOMPARE(filas[2].value(QStringLiteral("nombre_archivo")).toString(), QStringLiteral("ticket (1).pdf"));
        // The renamed copy keeps its size of 2500 bytes.
        QCOMPARE(filas[2].value(QStringLiteral("tamaño_bytes")).toLongLong(), 2500);
        QFile a(mes + QStringLiteral("/ticket.pdf"));
        QVERIFY(a.open(QIODevice::ReadOnly));
        // The copied file holds exactly the picked bytes.
        QCOMPARE(a.readAll(), contenidoPdf);
        // The picked files stay where they were.
        QVERIFY(QFile::exists(pdfA) && QFile::exists(pdfB) && QFile::exists(foto));
    }

    void quitarPendienteYCancelarNoDejanArchivos()
    {
        auto *form = new PantallaFormTransaccion;
        Ventana v(form);
        // archivoElegido writes a file with this name and content for the picker to return.
        _plataforma->archivo = archivoElegido(QStringLiteral("a.pdf"), "1");
        adjuntar(form, "opcionPdf");
        QTRY_COMPARE(form->recibosPendientes().size(), 1);
        _plataforma->archivo = archivoElegido(QStringLiteral("b.pdf"), "2");
        adjuntar(form, "opcionPdf");
        QTRY_COMPARE(form->recibosPendientes().size(), 2);
        // Each pending receipt shows as a card with its own remove button.
        QTRY_COMPARE(form->findChildren<QWidget *>(QStringLiteral("tarjetaPendiente")).size(), 2);
        // Removes the first pending receipt, a.pdf.
        form->findChildren<QAbstractButton *>(QStringLiteral("botonQuitarPendiente")).first()->click();
        QCOMPARE(form->recibosPendientes().size(), 1);
        QCOMPARE(form->recibosPendientes().first().nombre, QStringLiteral("b.pdf"));
        pulsar(form, "botonCancelar");
        QVERIFY(v.cerrada && !v.resultado);
        // Cancelling copies no file and stores no receipt.
        QVERIFY(!QDir(documentos() + QStringLiteral("/recibos")).exists());
        QCOMPARE(contar(QStringLiteral("recibos")), 0);
    }

    void elegirNadaNoCambiaNada()
    {
        auto *form = new PantallaFormTransaccion;
        Ventana v(form);
        // No picture is set on the fake, so the camera pick returns nothing.
        adjuntar(form, "opcionCamara");
        QTRY_COMPARE(_plataforma->fuentesPedidas.size(), 1);
        QCOMPARE(_plataforma->fuentesPedidas.first(), FuenteImagen::camara);
        QVERIFY(form->recibosPendientes().isEmpty());
        // An empty pick is not treated as an error.
        QVERIFY(aviso(form).isEmpty());
    }

    void sinCamaraMuestraError()
    {
        // The fake reports this error on the next image pick.
        _plataforma->errorImagen = QStringLiteral("No camera was found.");
        auto *form = new PantallaFormTransaccion;
        Ventana v(form);
        adjuntar(form, "opcionCamara");
        // The error reaches the user behind the form's save prefix.
        QTRY_COMPARE(aviso(form), QStringLiteral("Error saving: No camera was found."));
        QVERIFY(form->recibosPendientes().isEmpty());
    }

    void archivoDesaparecidoAlAdjuntar()
    {
        // A path in the home folder where no file exists.
        _plataforma->imagen = QDir::homePath() + QStringLiteral("/no-such.jpg");
        auto *form = new PantallaFormTransaccion;
        Ventana v(form);
        adjuntar(form, "opcionGaleria");
        QTRY_VERIFY(aviso(form).startsWith(QStringLiteral("Error saving: ")));
        QVERIFY(form->recibosPendientes().isEmpty());
    }

    // A receipt whose file went away before saving: said in the interface
    // language, nothing recorded, the list kept; saving again once the file
    // is back records the transaction once.
    void reciboDesaparecidoNoGuardaNada()
    {
        // Two PDFs with different contents.
        const QString primero = archivoElegido(QStringLiteral("one.pdf"), "1");
        const QString segundo = archivoElegido(QStringLiteral("two.pdf"), "22");
        auto *form = new PantallaFormTransaccion;
        Ventana v(form);
        _plataforma->archivo = primero;
        adjuntar(form, "opcionPdf");
        QTRY_COMPARE(form->recibosPendientes().size(), 1);
        _plataforma->archivo = segundo;
        adjuntar(form, "opcionPdf");
        QTRY_COMPARE(form->recibosPendientes().size(), 2);
        escribir(form, "campoMonto", QStringLiteral("7"));
        escribir(form, "campoDescripcion", QStringLiteral("Two receipts"));

        // The second file is moved away after it was picked, just before saving.
        QVERIFY(QFile::rename(segundo, segundo + QStringLiteral(".aside")));
        pulsar(form, "botonGuardar");
        QVERIFY(!v.cerrada);
        // The message names the file by its picked name.
        QCOMPARE(aviso(form), QStringLiteral("Error saving: The file \"two.pdf\" is no longer there. Remove it or choose it again."));
        QCOMPARE(contar(QStringLiteral("transacciones")), 0);
        QCOMPARE(contar(QStringLiteral("recibos")), 0);
        // Nothing is copied either, not even the first receipt, whose file was still there.
        QVERIFY(archivosBajo(documentos() + QStringLiteral("/recibos")).isEmpty());
        QCOMPARE(form->recibosPendientes().size(), 2);
        // The form stays usable: the pending list is kept and Save is enabled.
        QVERIFY(hijo(form, QStringLiteral("botonGuardar"))->isEnabled());

        // The file is put back, and a changed description shows that the second save uses the
        // current fields.
        QVERIFY(QFile::rename(segundo + QStringLiteral(".aside"), segundo));
        escribir(form, "campoDescripcion", QStringLiteral("Two receipts, fixed"));
        pulsar(form, "botonGuardar");
        QVERIFY(v.cerrada && v.resultado);
        // One transaction and two receipt rows: the failed attempt left nothing behind.
        QCOMPARE(contar(QStringLiteral("transacciones")), 1);
        QCOMPARE(contar(QStringLiteral("recibos")), 2);
        QCOMPARE(leer(1).descripcion, QStringLiteral("Two receipts, fixed"));
    }

    // The same in Spanish: the screen's own words, never the log's.
    void reciboDesaparecidoEnEspanol()
    {
        // Spanish is applied before the screen is built.
        idioma::aplicar(QStringLiteral("es"));
        const QString archivo = archivoElegido(QStringLiteral("uno.pdf"), "1");
        auto *form = new PantallaFormTransaccion;
        Ventana v(form);
        _plataforma->archivo = archivo;
        adjuntar(form, "opcionPdf");
        QTRY_COMPARE(form->recibosPendientes().size(), 1);
        escribir(form, "campoMonto", QStringLiteral("7"));
        escribir(form, "campoDescripcion", QStringLiteral("Almuerzo"));
        // The picked file is deleted before saving.
        QVERIFY(QFile::remove(archivo));
        pulsar(form, "botonGuardar");
        const QString texto = aviso(form);
        // The message is read first, and English is restored before the checks run.
        idioma::aplicar(QStringLiteral("en"));
        QVERIFY2(texto.startsWith(QStringLiteral("Error al guardar: ")), qPrintable(texto));
        QVERIFY2(texto.contains(QStringLiteral("uno.pdf")), qPrintable(texto));
        // The message carries the file name, but neither the log's wording nor the home folder
        // path.
        QVERIFY2(!texto.contains(QStringLiteral("No se encontró el archivo del recibo")), qPrintable(texto));
        QVERIFY2(!texto.contains(QDir::homePath()), qPrintable(texto));
    }

    // A text file named ".jpg" is no picture: refused when picked, with the reason.
    void imagenQueNoSeLeeSeRechaza()
    {
        // A text file with a picture's extension, offered as a gallery pick.
        _plataforma->imagen = archivoElegido(QStringLiteral("receipt.jpg"), "this is not a picture");
        auto *form = new PantallaFormTransaccion;
        Ventana v(form);
        adjuntar(form, "opcionGaleria");
        QTRY_COMPARE(aviso(form), QStringLiteral("Error saving: \"receipt.jpg\" is not a picture that can be opened. Choose a photo or a PDF."));
        QVERIFY(form->recibosPendientes().isEmpty());
        // A real picture still goes in.
        _plataforma->imagen = imagenElegida(QStringLiteral("real.png"));
        // A second pick on the same form works after the refusal.
        adjuntar(form, "opcionGaleria");
        QTRY_COMPARE(form->recibosPendientes().size(), 1);
    }

    // Ctrl+S works whatever has the focus after a failed save, even nothing.
    void teclaGuardarTrasUnFallo()
    {
        const QString archivo = archivoElegido(QStringLiteral("gone.pdf"), "1");
        auto *form = new PantallaFormTransaccion;
        Ventana v(form);
        // Shortcuts need an active window.
        v.nav.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&v.nav));
        _plataforma->archivo = archivo;
        adjuntar(form, "opcionPdf");
        QTRY_COMPARE(form->recibosPendientes().size(), 1);
        escribir(form, "campoMonto", QStringLiteral("5"));
        escribir(form, "campoDescripcion", QStringLiteral("Tea"));
        // The file is moved away so that the first Save fails.
        QVERIFY(QFile::rename(archivo, archivo + QStringLiteral(".aside")));
        // The first Save is sent from the description field.
        QTest::keySequence(campoTexto(form, "campoDescripcion")->editor(), QKeySequence::Save);
        QTRY_VERIFY(aviso(form).startsWith(QStringLiteral("Error saving: ")));
        QVERIFY(!v.cerrada);
        // Leaves nothing focused, if anything had focus.
        if (QWidget *foco = QApplication::focusWidget())
            foco->clearFocus();
        QVERIFY(QFile::rename(archivo + QStringLiteral(".aside"), archivo));
        // The second Save goes to the navigation window itself, with no widget focused.
        QTest::keySequence(&v.nav, QKeySequence::Save);
        QTRY_VERIFY(v.cerrada && v.resultado);
        QCOMPARE(contar(QStringLiteral("transacciones")), 1);
    }

    void tarjetaDeRecibosAbreLaPantalla()
    {
        const qint64 id = guardar(nueva(QStringLiteral("2025-03-01"), QStringLiteral("Dinner"), 40, QStringLiteral("gasto"), _banco, kComida));
        auto *form = new PantallaFormTransaccion(leer(id));
        Ventana v(form);
        // Clicks inside the receipts card of an edit form.
        QTest::mouseClick(form->findChild<QWidget *>(QStringLiteral("tarjetaRecibos")), Qt::LeftButton, {}, QPoint(40, 30));
        // Navigation moves to the receipts screen for this transaction.
        QTRY_VERIFY(qobject_cast<PantallaRecibos *>(v.actual()) != nullptr);
        QCOMPARE(v.actual()->findChild<QLabel *>(QStringLiteral("descripcionTransaccion"))->text(), QStringLiteral("Dinner"));
    }

    void escapeCancela()
    {
        Ventana v(new PantallaFormTransaccion);
        // Escape on the page cancels the form.
        QTest::keyClick(v.actual(), Qt::Key_Escape);
        QVERIFY(v.cerrada && !v.resultado);
    }

    void enterSobreCancelarNoGuarda()
    {
        Ventana v(new PantallaFormTransaccion);
        QWidget *f = v.actual();
        escribir(f, "campoMonto", QStringLiteral("5"));
        escribir(f, "campoDescripcion", QStringLiteral("Tea"));
        auto *cancelar = hijo(f, QStringLiteral("botonCancelar"));
        cancelar->setFocus();
        // Return on a focused Cancel button cancels instead of saving.
        QTest::keyClick(cancelar, Qt::Key_Return);
        QVERIFY(v.cerrada && !v.resultado);
        QCOMPARE(contar(QStringLiteral("transacciones")), 0);
    }

    // A receipt picture fills what the user has not typed, each filled field
    // marked until touched; what was typed stays; with reading turned off
    // nothing is read.
    void reciboRellenaLoQueNoSeEscribio_data()
    {
        // Each row gives the amount typed before reading (empty means none) and whether the
        // receipt-reading preference is on.
        QTest::addColumn<QString>("montoEscrito");
        QTest::addColumn<bool>("lectura");
        QTest::newRow("nothing typed") << QString() << true;
        QTest::newRow("amount typed first") << QStringLiteral("5") << true;
        QTest::newRow("reading turned off") << QString() << false;
    }

    void reciboRellenaLoQueNoSeEscribio()
    {
        QFETCH(QString, montoEscrito);
        QFETCH(bool, lectura);
        const QDate hoy = generador_recibos::hoy();
        // The form's today becomes the generator's today, which is the date expected when nothing
        // is read.
        Reloj::establecer(QDateTime(hoy, QTime(12, 0)));
        // The preference is stored before the form opens.
        PreferenciasRecibos().establecerLeer(lectura);
        // The first generated case supplies the expected picture, merchant, total in cents and
        // date.
        const generador_recibos::CasoRecibo caso = generador_recibos::casos().first();
        QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("recibo.png"));
        // Drawn and saved as a PNG in a temporary folder that is removed at the end of the test.
        QVERIFY(generador_recibos::dibujar(caso).save(ruta));

        auto *form = new PantallaFormTransaccion;
        Ventana v(form);
        if (!montoEscrito.isEmpty())
            escribir(form, "campoMonto", montoEscrito);
        // ReciboPendiente takes the path, the type, the displayed name and the size in bytes.
        form->leerRecibo(ReciboPendiente{ruta, QStringLiteral("imagen"), QStringLiteral("recibo.png"), QFileInfo(ruta).size()});
        auto *estado = form->findChild<QLabel *>(QStringLiteral("estadoLecturaRecibo"));
        QVERIFY(estado);
        // The status label shows only while reading is turned on.
        QCOMPARE(visible(estado), lectura);
        if (lectura)
            QCOMPARE(estado->text(), QStringLiteral("Reading receipt…"));
        // Reading can take long, so up to 180 s is allowed; once a read ends, the status label is
        // hidden.
        QTRY_VERIFY_WITH_TIMEOUT(!form->leyendoRecibo(), 180000);
        QVERIFY(!visible(estado));

        // The total in cents is divided by 100 and formatted the way the field shows amounts.
        const QString montoLeido = dinero::paraCampo(caso.total() / 100.0);
        // A typed amount wins; otherwise the field holds the read amount, or nothing if reading is
        // off.
        const QString monto = !montoEscrito.isEmpty() ? montoEscrito : lectura ? montoLeido : QString();
        QCOMPARE(campoTexto(form, "campoMonto")->texto(), monto);
        QCOMPARE(campoTexto(form, "campoDescripcion")->texto(), lectura ? caso.comercio : QString());
        // With reading off, the date stays today.
        QCOMPARE(form->fecha(), lectura ? caso.fecha : hoy);
        auto *notaMonto = form->findChild<QLabel *>(QStringLiteral("notaReciboMonto"));
        auto *notaDescripcion = form->findChild<QLabel *>(QStringLiteral("notaReciboDescripcion"));
        auto *notaFecha = form->findChild<QLabel *>(QStringLiteral("notaReciboFecha"));
        // The amount mark shows only when the amount was filled in from the receipt.
        QCOMPARE(visible(notaMonto), lectura && montoEscrito.isEmpty());
        QCOMPARE(visible(notaDescripcion), lectura);
        QCOMPARE(visible(notaFecha), lectura);
        if (!lectura)
            return;
        QCOMPARE(notaDescripcion->text(), QStringLiteral("From receipt"));
        // Touching a filled field takes its mark away.
        QTest::keyClicks(campoTexto(form, "campoDescripcion")->editor(), QStringLiteral("!"));
        // The typed "!" removed the description's mark, while the date keeps its own.
        QVERIFY(!visible(notaDescripcion));
        QVERIFY(visible(notaFecha));

        pulsar(form, "botonGuardar");
        QVERIFY(v.cerrada && v.resultado);
        const Transaccion t = leer(1);
        // The stored amount in cents is the receipt total, or 500 for the typed "5".
        QCOMPARE(dinero::centavos(t.monto), montoEscrito.isEmpty() ? caso.total() : qint64(500));
        QCOMPARE(t.fecha, caso.fecha.toString(Qt::ISODate));
        // The description is stored as read, plus the typed "!".
        QCOMPARE(t.descripcion, caso.comercio + QLatin1Char('!'));
    }

    // The merchant read from a receipt proposes the category its earlier
    // expenses in the space used most, marked until touched; a category the
    // user chose, or a merchant never seen, leaves the choice alone.
    void reciboProponeCategoriaDelComercio_data()
    {
        // Each row gives the merchant text of earlier expenses, whether a category is picked
        // before reading, and whether the form must propose one.
        QTest::addColumn<QString>("historial"); // how earlier expenses wrote the merchant, or none
        QTest::addColumn<bool>("elegidaAntes");
        QTest::addColumn<bool>("propuesta");
        // The bank-style "CORNER CAFE #0412" must still match the read "Corner Café".
        QTest::newRow("same merchant as a bank writes it") << QStringLiteral("CORNER CAFE #0412") << false << true;
        QTest::newRow("category chosen before the reading") << QStringLiteral("Corner Café") << true << false;
        QTest::newRow("merchant never seen") << QString() << false << false;
    }

    void reciboProponeCategoriaDelComercio()
    {
        QFETCH(QString, historial);
        QFETCH(bool, elegidaAntes);
        QFETCH(bool, propuesta);
        const QDate hoy = generador_recibos::hoy();
        Reloj::establecer(QDateTime(hoy, QTime(12, 0)));
        const generador_recibos::CasoRecibo caso = generador_recibos::casos().first();
        // The first case's merchant is pinned here because the note text below names it.
        QCOMPARE(caso.comercio, QStringLiteral("Corner Café"));
        // Two seeded expense categories, neither the form's first choice.
        const QString otraDe = QStringLiteral("SELECT id FROM categorias WHERE ambito_id = ? AND tipo = 'gasto'"
                                              " AND id NOT IN (?, ?) ORDER BY id LIMIT 1");
        // Excluding kRopa twice gives the lowest other expense category in the personal scope.
        const qint64 usada = sql::escalar(db(), otraDe, {ambitoPersonal(), kRopa, kRopa}).toLongLong();
        // Excluding kRopa and usada gives the next one.
        const qint64 otra = sql::escalar(db(), otraDe, {ambitoPersonal(), kRopa, usada}).toLongLong();
        QVERIFY(usada > 0 && otra > 0);
        if (!historial.isEmpty()) {
            // Two earlier expenses in usada and one in otra make usada the category used most.
            gasto(_banco, QStringLiteral("2025-01-03"), 4.5, usada, historial);
            gasto(_banco, QStringLiteral("2025-02-03"), 5.5, usada, historial);
            gasto(_banco, QStringLiteral("2025-02-09"), 7, otra, historial);
        }
        QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("recibo.png"));
        QVERIFY(generador_recibos::dibujar(caso).save(ruta));

        auto *form = new PantallaFormTransaccion;
        Ventana v(form);
        QComboBox *categoria = combo(form, "campoCategoria");
        // More than two categories, so index 2 exists.
        QTRY_VERIFY(categoria->count() > 2);
        // Index 2 is picked by hand, and the reading must then leave it alone.
        if (elegidaAntes)
            categoria->setCurrentIndex(2);
        const int antes = categoria->currentIndex();
        form->leerRecibo(ReciboPendiente{ruta, QStringLiteral("imagen"), QStringLiteral("recibo.png"), QFileInfo(ruta).size()});
        QTRY_VERIFY_WITH_TIMEOUT(!form->leyendoRecibo(), 180000);
        // The description is filled in every row; only the category proposal varies.
        QCOMPARE(campoTexto(form, "campoDescripcion")->texto(), caso.comercio);

        auto *nota = form->findChild<QLabel *>(QStringLiteral("notaReciboCategoria"));
        QVERIFY(nota);
        QCOMPARE(visible(nota), propuesta);
        if (!propuesta) {
            QCOMPARE(categoria->currentIndex(), antes);
            return;
        }
        QCOMPARE(nota->text(), QStringLiteral("Used before for Corner Café"));
        pulsar(form, "botonGuardar");
        QVERIFY(v.cerrada && v.resultado);
        // The three history expenses take ids 1 to 3, so the saved form is row 4, in the proposed
        // category.
        QCOMPARE(leer(4).categoriaId, std::optional<qint64>(usada));
    }

    // A receipt that cannot be read says so beside it and fills nothing.
    void reciboIlegibleLoDice()
    {
        QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("roto.jpg"));
        {
            QFile f(ruta);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // A few bytes followed by text, under a .jpg name, which the reader cannot open as a
            // picture.
            f.write(QByteArray("\xFF\xD8\xFF\xE0 not really a picture"));
        }
        auto *form = new PantallaFormTransaccion;
        Ventana v(form);
        form->leerRecibo(ReciboPendiente{ruta, QStringLiteral("imagen"), QStringLiteral("roto.jpg"), QFileInfo(ruta).size()});
        // A failed read must end within 60 s, less than the time allowed for a successful one.
        QTRY_VERIFY_WITH_TIMEOUT(!form->leyendoRecibo(), 60000);
        auto *estado = form->findChild<QLabel *>(QStringLiteral("estadoLecturaRecibo"));
        // The status label stays visible with the reason, and amount and description stay empty.
        QVERIFY(visible(estado));
        QVERIFY2(estado->text().startsWith(QStringLiteral("Could not read the receipt: ")), qPrintable(estado->text()));
        QCOMPARE(campoTexto(form, "campoMonto")->texto(), QString());
        QCOMPARE(campoTexto(form, "campoDescripcion")->texto(), QString());
    }
};

ORDAVI_TEST_MAIN(PruebaPantallaFormTransaccion)
#include "test_pantalla_form_transaccion.moc"
