/*
 * Tests the transactions list screen and the month data it shows. Before each test, init resets
 * the environment, sets English, fixes the clock at 18 March 2025 and installs a fake platform. It
 * also creates the Checking and Wallet accounts and clears the accounts destination. mesDeMarzo
 * then seeds six transactions whose ids, 1 to 6, the expected lists rely on. The first tests call
 * DatosMes, FiltrosTransacciones and PantallaTransacciones::cargarDatosMes directly. The rest
 * build the screen in a Ventana and drive it through buttons, keys, pre-answered dialogs and card
 * menu actions, then read visible cards by their transaccionId property. Later tests cover the
 * search across months run by VistaBusqueda, exports handed to the platform, and the Undo offered
 * after deleting or editing.
 */
#include "comun/entorno_prueba.h"
#include "comun/generador_recibos.h"
#include "comun/interfaz_prueba.h"
#include "comun/libro_prueba.h"
#include "comun/plataforma_falsa.h"
#include "database/repositorios/ambito_repositorio.h"
#include "database/repositorios/cuenta_repositorio.h"
#include "database/repositorios/transaccion_repositorio.h"
#include "features/transacciones/pantalla_form_transaccion.h"
#include "comun/destinos_prueba.h"
#include "features/transacciones/pantalla_transacciones.h"
#include "features/transacciones/vista_busqueda.h"
#include "ui/navegacion/hoja_inferior.h"
#include "ui/widgets/campo_texto.h"
#include "ui/widgets/picker_mes.h"
#include "preferencias/idioma.h"
#include "utilidades/almacen_recibos.h"
#include "utilidades/dinero.h"
#include "utilidades/formato_moneda.h"
#include "utilidades/reloj.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QSemaphore>
#include <QMimeData>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

using namespace interfaz;
using namespace libro_prueba;

namespace {

// Tuesday, 18 March 2025. It picks the month first shown, the date of a duplicated transaction and
// the month folder receipts are stored in.
const QDateTime kAhora(QDate(2025, 3, 18), QTime(10, 30, 0));

// Ids of the visible transaction cards, in list order, taken from each card's transaccionId
// property. Hidden cards are skipped, so the result is what the person sees.
QList<qint64> filas(QWidget *w)
{
    QList<qint64> r;
    for (auto *t : w->findChildren<QWidget *>(QStringLiteral("tarjetaTransaccion")))
        if (t->isVisibleTo(w->window()))
            r << t->property("transaccionId").toLongLong();
    return r;
}

// Returns the visible card for id, or nullptr when that transaction is filtered out or was never
// drawn.
QWidget *fila(QWidget *w, qint64 id)
{
    for (auto *t : w->findChildren<QWidget *>(QStringLiteral("tarjetaTransaccion")))
        if (t->property("transaccionId").toLongLong() == id && t->isVisibleTo(w->window()))
            return t;
    return nullptr;
}

// A card's menu entries are QAction children found by object name. Triggering one stands in for
// choosing it from the ⋮ menu. A missing card or action fails the test through QVERIFY.
void accion(QWidget *w, qint64 id, const char *nombre)
{
    QWidget *f = fila(w, id);
    QVERIFY(f);
    auto *a = f->findChild<QAction *>(QString::fromLatin1(nombre));
    QVERIFY(a);
    a->trigger();
}

// Ctrl+Z in the window, as the person presses it: the closed question gives
// the window back its activation, which the offscreen platform does not.
void ctrlZ(QWidget *ventana)
{
    ventana->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(ventana));
    // QKeySequence::Undo resolves to the platform's own undo keys, Ctrl+Z on the desktop.
    QTest::keySequence(ventana, QKeySequence::Undo);
}

// Returns a stored receipt's bytes, or an empty array when the file cannot be opened. A deleted
// file therefore compares unequal to non-empty stored bytes.
QByteArray bytesRecibo(const QString &rutaArchivo)
{
    QFile f(AlmacenRecibos::rutaCompleta(rutaArchivo));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every column a transaction or its receipts keep, but the change stamp an
// undo renews.
QList<Fila> guardadoDe(qint64 id)
{
    // The LEFT JOIN gives one row per receipt, or a single row with null receipt columns when
    // there are none. Ordering by receipt id keeps two snapshots comparable row by row. The size
    // column's name is not plain ASCII, so it is quoted.
    return sql::consultar(db(), QStringLiteral("SELECT t.id, t.fecha, t.descripcion, t.monto, t.tipo, t.cuenta_id, t.cuenta_destino_id, t.categoria_id, "
                                               "t.ambito_id, t.tipo_fiscal, t.meta_id, t.notas, t.creado_en, t.actualizado_en, t.origen, t.id_externo, "
                                               "t.uuid, r.id AS recibo, r.tipo AS tipo_recibo, r.ruta_archivo, r.nombre_archivo, r.\"tamaño_bytes\", "
                                               "r.creado_en AS recibo_creado, r.uuid AS recibo_uuid "
                                               "FROM transacciones t LEFT JOIN recibos r ON r.transaccion_id = t.id WHERE t.id = ? ORDER BY r.id"),
                          {id});
}

// Reads a whole file as UTF-8, or returns an empty string when it cannot be opened.
QString leerArchivo(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

class PruebaPantallaTransacciones : public QObject {
    Q_OBJECT

private:
    // Installed again by every init. Export tests read the paths, MIME types, subjects and origins
    // it was asked to share.
    PlataformaFalsa *_plataforma = nullptr;
    // The Checking account, created first in init.
    qint64 _cuentaA = 0;
    // The Wallet account, created second.
    qint64 _cuentaB = 0;

    // March 2025: a salary, two expenses on one day, a transfer A -> B.
    void mesDeMarzo()
    {
        // Ids follow insertion order, as the trailing numbers say. The filter tests and expected
        // lists depend on them.
        guardar(nueva(QStringLiteral("2025-03-01"), QStringLiteral("Salary"), 3000, QStringLiteral("ingreso"), _cuentaA, kSalario)); // 1
        guardar(nueva(QStringLiteral("2025-03-05"), QStringLiteral("CAFÉ DEL CENTRO"), 4.5, QStringLiteral("gasto"), _cuentaA, kComida)); // 2
        guardar(nueva(QStringLiteral("2025-03-05"), QStringLiteral("Cafe del centro"), 3.25, QStringLiteral("gasto"), _cuentaB, kTransporte)); // 3
        // The transfer has no category and names Wallet as its destination.
        guardar(nueva(QStringLiteral("2025-03-05"), QStringLiteral("To savings"), 500, QStringLiteral("transferencia"), _cuentaA, std::nullopt, _cuentaB)); // 4
        // A row on each side of March checks the month boundaries: 28 February is out and 1 April
        // is out.
        guardar(nueva(QStringLiteral("2025-02-28"), QStringLiteral("February rent"), 900, QStringLiteral("gasto"), _cuentaA, kComida)); // 5
        guardar(nueva(QStringLiteral("2025-04-01"), QStringLiteral("April rent"), 900, QStringLiteral("gasto"), _cuentaA, kComida)); // 6
    }

private slots:
    void init()
    {
        EntornoPrueba::reiniciar();
        // English makes the expected month names, weekday labels and $-formatted amounts come out
        // as written.
        idioma::aplicar(QStringLiteral("en"));
        Reloj::establecer(kAhora);
        _plataforma = PlataformaFalsa::instalar();
        _cuentaA = cuenta(QStringLiteral("Checking"));
        _cuentaB = cuenta(QStringLiteral("Wallet"));
        // With an empty destination, the accounts screen cannot be opened. sinCuentasActivas
        // depends on this.
        destinos_prueba::establecer(Destino::cuentas, {});
    }

    // ---- The month's data, without the screen -----------------------------

    void datosDelMes()
    {
        // Next come an archived account, an archived business space holding an inactive category,
        // and a transaction with every optional column set.
        mesDeMarzo();
        const qint64 archivada = cuenta(QStringLiteral("Old card"), 0, false);
        Ambito estudio;
        estudio.nombre = QStringLiteral("Studio");
        estudio.tipo = QStringLiteral("negocio");
        estudio.activo = true;
        estudio.orden = 1;
        estudio.creadoEn = QStringLiteral("2025-01-01T00:00:00.000");
        const qint64 negocio = AmbitoRepositorio().crear(estudio);
        const qint64 catNegocio = sql::insertar(db(), QStringLiteral("categorias"),
                                                {{QStringLiteral("ambito_id"), negocio}, {QStringLiteral("nombre"), QStringLiteral("Software")},
                                                 {QStringLiteral("tipo"), QStringLiteral("gasto")}, {QStringLiteral("activa"), 0},
                                                 {QStringLiteral("orden"), 0}, {QStringLiteral("creado_en"), QStringLiteral("2025-01-01T00:00:00.000")}});
        AmbitoRepositorio().archivar(negocio);
        // Every optional column filled once, and an amount stored as an integer.
        Transaccion completa = nueva(QStringLiteral("2025-03-01"), QStringLiteral("Full"), 10, QStringLiteral("ingreso"), _cuentaA, kSalario);
        completa.notas = QStringLiteral("note");
        completa.tipoFiscal = QStringLiteral("salario");
        completa.actualizadoEn = QStringLiteral("2025-03-02T09:00:00.000");
        const qint64 idCompleta = guardar(completa);
        // The amount is rewritten as the integer 10, so the test can check that it still loads as
        // the double 10.0.
        sql::ejecutar(db(), QStringLiteral("UPDATE transacciones SET monto = 10 WHERE id = ?"), {idCompleta});

        const DatosMes d = PantallaTransacciones::cargarDatosMes(QDate(2025, 3, 18));
        // The same records, in the same order, as the repository gives.
        QCOMPARE(d.transacciones, TransaccionRepositorio().obtenerPorRango(QDate(2025, 3, 1), QDate(2025, 3, 31)));
        QCOMPARE(d.transacciones[3].tipoFiscal, std::optional<QString>(QStringLiteral("salario")));
        QCOMPARE(d.transacciones[3].monto, 10.0);
        QList<qint64> ids;
        for (const Transaccion &t : d.transacciones)
            ids << *t.id;
        // Only March, newest day first, then the last recorded first.
        QCOMPARE(ids, (QList<qint64>{4, 3, 2, idCompleta, 1}));
        // Income is 3000 + 10 = 3010. Expenses are 4.50 + 3.25 = 7.75. The 500 transfer and the
        // rents outside March are left out.
        QCOMPARE(d.ingresos, 3010.0);
        QCOMPARE(d.gastos, 7.75);
        QVERIFY(d.hayCuentaActiva);
        // Archived accounts and inactive categories of archived spaces still have names.
        QCOMPARE(d.nombresCuentas.value(archivada), QStringLiteral("Old card"));
        QCOMPARE(d.nombresCategorias.value(catNegocio), QStringLiteral("Software"));
        // A seeded category goes by its name in the interface language, not
        // the one stored when the ledger was created.
        QCOMPARE(d.nombresCategorias.value(kComida), QStringLiteral("Food"));

        CuentaRepositorio().archivar(_cuentaA);
        CuentaRepositorio().archivar(_cuentaB);
        // Once both accounts are archived, the month reports no active account, whatever rows it
        // holds.
        QVERIFY(!PantallaTransacciones::cargarDatosMes(QDate(2025, 3, 1)).hayCuentaActiva);
    }

    void filtros_data()
    {
        // Each row gives a search text, a type, an account id and a category id, with 0 or empty
        // meaning unset, plus the ids expected in list order.
        QTest::addColumn<QString>("busqueda");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<qint64>("cuenta");
        QTest::addColumn<qint64>("categoria");
        QTest::addColumn<QList<qint64>>("esperados");
        QTest::newRow("nothing") << QString() << QString() << qint64(0) << qint64(0) << QList<qint64>{4, 3, 2, 1};
        // Matching ignores case but not accents. "café" finds only "CAFÉ DEL CENTRO", and "cafe"
        // finds only "Cafe del centro".
        QTest::newRow("accents count") << QStringLiteral("café") << QString() << qint64(0) << qint64(0) << QList<qint64>{2};
        QTest::newRow("plain ascii") << QStringLiteral("cafe") << QString() << qint64(0) << qint64(0) << QList<qint64>{3};
        // The leading space is kept and matched. " del" occurs in both café descriptions but not
        // in the others.
        QTest::newRow("search not trimmed") << QStringLiteral(" del") << QString() << qint64(0) << qint64(0) << QList<qint64>{3, 2};
        QTest::newRow("type") << QString() << QStringLiteral("gasto") << qint64(0) << qint64(0) << QList<qint64>{3, 2};
        // Account 1 is Checking, the transfer's origin, so the transfer appears alongside
        // Checking's two other rows.
        QTest::newRow("transfer counts for its origin") << QString() << QString() << qint64(1) << qint64(0) << QList<qint64>{4, 2, 1};
        // Account 2 is Wallet, the transfer's destination. Filtering on it shows only Wallet's own
        // expense.
        QTest::newRow("not for its destination") << QString() << QString() << qint64(2) << qint64(0) << QList<qint64>{3};
        QTest::newRow("category") << QString() << QString() << qint64(0) << kComida << QList<qint64>{2};
        // All four filters together narrow the list to the one Checking food expense containing a
        // "c".
        QTest::newRow("all together") << QStringLiteral("c") << QStringLiteral("gasto") << qint64(1) << kComida << QList<qint64>{2};
    }

    void filtros()
    {
        QFETCH(QString, busqueda);
        QFETCH(QString, tipo);
        QFETCH(qint64, cuenta);
        QFETCH(qint64, categoria);
        QFETCH(QList<qint64>, esperados);
        mesDeMarzo();
        FiltrosTransacciones f;
        f.busqueda = busqueda;
        // Unset filters are left as empty optionals, not set to empty or zero. The search text,
        // though, is always assigned, even when empty.
        if (!tipo.isEmpty())
            f.tipo = tipo;
        if (cuenta)
            f.cuentaId = cuenta;
        if (categoria)
            f.categoriaId = categoria;
        QList<qint64> ids;
        // The filter runs over the loaded month's list, so the expected order is the list order.
        for (const Transaccion &t : f.aplicar(DatosMes::cargar(QDate(2025, 3, 1)).transacciones))
            ids << *t.id;
        QCOMPARE(ids, esperados);
    }

    void porDiaYResumen()
    {
        mesDeMarzo();
        const DatosMes d = DatosMes::cargar(QDate(2025, 3, 1));
        const QList<GrupoDia> dias = d.porDia();
        // Only two March days have rows. 5 March comes first, holding ids 4, 3 and 2 in that
        // order.
        QCOMPARE(dias.size(), 2);
        QCOMPARE(dias[0].first, QStringLiteral("2025-03-05"));
        QCOMPARE(dias[0].second.size(), 3);
        QCOMPARE(*dias[0].second[0].id, 4);
        QCOMPARE(*dias[0].second[2].id, 2);
        QCOMPARE(dias[1].first, QStringLiteral("2025-03-01"));
        // The transfer counts in neither figure.
        const ResumenMes r = DatosMes::resumir(d.transacciones);
        QCOMPARE(r.ingresos, 3000.0);
        QCOMPARE(r.gastos, 7.75);
        // Net is income minus expenses: 3000 − 7.75 = 2992.25.
        QCOMPARE(r.neto(), 2992.25);
    }

    // ---- The screen -------------------------------------------------------

    void listaDelMes()
    {
        mesDeMarzo();
        auto *p = new PantallaTransacciones;
        Ventana v(p);
        QCOMPARE(hijo<QPushButton>(p, QStringLiteral("botonMes"))->text(), QStringLiteral("March 2025"));
        QCOMPARE(filas(p), (QList<qint64>{4, 3, 2, 1}));
        // Day headers give the weekday and short date, newest day first.
        QCOMPARE(textos(p, "fechaDia"), (QStringList{QStringLiteral("Wednesday, Mar 5"), QStringLiteral("Saturday, Mar 1")}));
        // The day's net ignores the transfer.
        QCOMPARE(textos(p, "netoDia"), (QStringList{QStringLiteral("-$7.75"), QStringLiteral("+$3,000.00")}));
        // The summary shows amounts without a sign. The day nets above carry a "+" or "-".
        QCOMPARE(textos(p, "resumenIngresos"), QStringList{QStringLiteral("$3,000.00")});
        QCOMPARE(textos(p, "resumenGastos"), QStringList{QStringLiteral("$7.75")});
        QCOMPARE(textos(p, "resumenNeto"), QStringList{QStringLiteral("$2,992.25")});

        QCOMPARE(fila(p, 1)->findChild<QLabel *>(QStringLiteral("montoTransaccion"))->text(), QStringLiteral("+$3,000.00"));
        // An expense card's amount starts with the Unicode minus sign, U+2212, not the hyphen used
        // in the day net.
        QCOMPARE(fila(p, 2)->findChild<QLabel *>(QStringLiteral("montoTransaccion"))->text(), QStringLiteral("\u2212$4.50"));
        // A transfer's amount has no sign at all.
        QCOMPARE(fila(p, 4)->findChild<QLabel *>(QStringLiteral("montoTransaccion"))->text(), QStringLiteral("$500.00"));
        // The subtitle's text is read from its accessible name. When the card has no subtitle
        // label, the lambda returns an empty string.
        auto subtitulo = [p](qint64 id) {
            auto *l = fila(p, id)->findChild<QLabel *>(QStringLiteral("subtituloTransaccion"));
            return l ? l->accessibleName() : QString();
        };
        QCOMPARE(subtitulo(4), QStringLiteral("Checking → Wallet"));
        QCOMPARE(subtitulo(2), QStringLiteral("Food · Checking"));
        QVERIFY(hijo(p, QStringLiteral("botonExportar"))->isEnabled());
        QVERIFY(hijo(p, QStringLiteral("botonNuevaTransaccion"))->isVisible());
    }

    void subtitulosConNombresQueFaltan()
    {
        // Rows older files may hold: a category that is gone.
        sql::ejecutar(db(), QStringLiteral("PRAGMA foreign_keys = OFF"));
        // Category 999 does not exist. The row can be stored only while foreign keys are off.
        const qint64 sinCategoria = guardar(nueva(QStringLiteral("2025-03-02"), QStringLiteral("Gone category"), 5, QStringLiteral("gasto"), _cuentaA, 999));
        sql::ejecutar(db(), QStringLiteral("PRAGMA foreign_keys = ON"));
        const qint64 haciaNinguna = guardar(nueva(QStringLiteral("2025-03-03"), QStringLiteral("Lost transfer"), 5, QStringLiteral("transferencia"), _cuentaA, std::nullopt, std::nullopt));
        auto *p = new PantallaTransacciones;
        Ventana v(p);
        // A missing category is dropped from the subtitle, leaving only the account name.
        QCOMPARE(fila(p, sinCategoria)->findChild<QLabel *>(QStringLiteral("subtituloTransaccion"))->accessibleName(), QStringLiteral("Checking"));
        // A transfer without a destination shows "?" after the arrow.
        QCOMPARE(fila(p, haciaNinguna)->findChild<QLabel *>(QStringLiteral("subtituloTransaccion"))->accessibleName(), QStringLiteral("Checking → ?"));
    }

    void navegacionDeMeses()
    {
        // With today at 10 December 2026, the forward limit is the month one year ahead: December
        // 2027.
        Reloj::establecer(QDateTime(QDate(2026, 12, 10), QTime(9, 0)));
        auto *p = new PantallaTransacciones;
        Ventana v(p);
        QCOMPARE(p->limiteMax(), QDate(2027, 12, 1));
        auto *siguiente = hijo<QToolButton>(p, QStringLiteral("mesSiguiente"));
        // Twelve steps forward, from December 2026 to December 2027, each with the button still
        // enabled.
        for (int i = 0; i < 12; ++i) {
            QVERIFY(siguiente->isEnabled());
            siguiente->click();
        }
        QCOMPARE(p->mesActual(), QDate(2027, 12, 1));
        QVERIFY(!siguiente->isEnabled());
        QCOMPARE(hijo<QPushButton>(p, QStringLiteral("botonMes"))->text(), QStringLiteral("December 2027"));
        // Backwards there is no limit; January goes to December of the year before.
        auto *anterior = hijo<QToolButton>(p, QStringLiteral("mesAnterior"));
        // 108 steps back from December 2027 is nine years, landing on December 2018. Crossing each
        // January proves the year rollover.
        for (int i = 0; i < 12 + 12 * 8; ++i)
            anterior->click();
        QCOMPARE(p->mesActual(), QDate(2018, 12, 1));
        QVERIFY(anterior->isEnabled());
        QVERIFY(siguiente->isEnabled());
    }

    void pickerDeMes()
    {
        mesDeMarzo();
        auto *p = new PantallaTransacciones;
        Ventana v(p);
        bool visto = false;
        // The next dialog the screen opens is handed to this callback instead of being shown. It
        // picks February in the picker's current year.
        dialogos::responderSiguiente([&](QDialog &d) {
            auto *picker = qobject_cast<PickerMes *>(&d);
            QVERIFY(picker);
            visto = true;
            picker->elegirMes(2);
        });
        pulsar(p, "botonMes");
        QVERIFY(visto);
        QCOMPARE(p->mesActual(), QDate(2025, 2, 1));
        // February 2025 holds only the rent, id 5.
        QCOMPARE(filas(p), QList<qint64>{5});
        // No modal dialog stays open after the picker has answered.
        QVERIFY(!dialogoModal());
    }

    void busquedaEnVivo()
    {
        mesDeMarzo();
        auto *p = new PantallaTransacciones;
        Ventana v(p);
        auto *barra = p->findChild<QWidget *>(QStringLiteral("barraBusqueda"));
        QVERIFY(!barra->isVisible());
        pulsar(p, "botonBuscar");
        QVERIFY(barra->isVisible());
        auto *campo = p->findChild<QLineEdit *>(QStringLiteral("campoBusqueda"));
        QTRY_VERIFY(campo->hasFocus());
        QTest::keyClicks(campo, QStringLiteral("caf"));
        // The accented letter is inserted straight into the editor, making the text "café". Under
        // the accent rule, that matches only id 2.
        campo->insert(QStringLiteral("é"));
        QCOMPARE(filas(p), QList<qint64>{2});
        // The dot on the filters button shows whenever a search or filter is in force.
        QVERIFY(p->findChild<QWidget *>(QStringLiteral("puntoFiltros"))->isVisible());
        // Search survives a month change.
        pulsar(p, "mesAnterior");
        // The search text is kept across the month change and applied again on return.
        QCOMPARE(p->filtros().busqueda, QStringLiteral("café"));
        pulsar(p, "mesSiguiente");
        QCOMPARE(filas(p), QList<qint64>{2});
        // The clear button empties it.
        auto *limpiar = p->findChild<QToolButton *>(QStringLiteral("botonLimpiarBusqueda"));
        QVERIFY(limpiar->isVisible());
        limpiar->click();
        QCOMPARE(campo->text(), QString());
        QCOMPARE(filas(p).size(), 4);
        // Turning the search off empties it too.
        QTest::keyClicks(campo, QStringLiteral("rent"));
        // Hiding the bar with the search button also clears the typed "rent".
        pulsar(p, "botonBuscar");
        QVERIFY(!barra->isVisible());
        QCOMPARE(p->filtros().busqueda, QString());
        QCOMPARE(filas(p).size(), 4);
    }

    // Esc in the search closes the search and keeps the screen; the next
    // Esc goes back as on any screen.
    void escEnLaBusquedaCierraSoloLaBusqueda()
    {
        mesDeMarzo();
        auto *p = new PantallaTransacciones;
        Ventana v(p);
        // Keyboard tests need the window active on the offscreen platform, otherwise key events
        // may not reach the focus widget.
        p->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(p->window()));
        auto *barra = p->findChild<QWidget *>(QStringLiteral("barraBusqueda"));
        auto *campo = p->findChild<QLineEdit *>(QStringLiteral("campoBusqueda"));
        pulsar(p, "botonBuscar");
        QTRY_VERIFY(campo->hasFocus());
        QTest::keyClicks(campo, QStringLiteral("salary"));
        QCOMPARE(filas(p), QList<qint64>{1});
        // The first Escape, pressed in the field, closes the search only: the Ventana stays open
        // and the page stays in front.
        QTest::keyClick(campo, Qt::Key_Escape);
        QVERIFY(!v.cerrada);
        QCOMPARE(v.actual(), p);
        QVERIFY(!barra->isVisible());
        QCOMPARE(p->filtros().busqueda, QString());
        QCOMPARE(filas(p).size(), 4);
        // Focus moves to a widget inside the page, so the next Escape goes through the normal back
        // handling.
        QWidget *foco = QApplication::focusWidget();
        QVERIFY(foco && p->isAncestorOf(foco));
        QTest::keyClick(foco, Qt::Key_Escape);
        QTRY_VERIFY(v.cerrada);
    }

    // The desktop's Find and New keys, while the list is the screen in front.
    void teclasBuscarYNueva()
    {
        mesDeMarzo();
        auto *p = new PantallaTransacciones;
        Ventana v(p);
        p->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(p->window()));
        auto *barra = p->findChild<QWidget *>(QStringLiteral("barraBusqueda"));
        auto *campo = p->findChild<QLineEdit *>(QStringLiteral("campoBusqueda"));
        auto *filtros = hijo(p, QStringLiteral("botonFiltros"));
        // Find is sent from the filters button, not the field, to show the shortcut works from
        // anywhere on the list.
        filtros->setFocus();
        QTest::keySequence(filtros, QKeySequence::Find);
        QVERIFY(barra->isVisible());
        QTRY_VERIFY(campo->hasFocus());
        // Pressed again elsewhere it returns to the open search.
        QTest::keyClicks(campo, QStringLiteral("rent"));
        filtros->setFocus();
        // When the search is already open, Find only moves focus back to it and keeps "rent".
        QTest::keySequence(filtros, QKeySequence::Find);
        QTRY_VERIFY(campo->hasFocus());
        QCOMPARE(campo->text(), QStringLiteral("rent"));

        // New opens an empty transaction form on top of the list.
        QTest::keySequence(campo, QKeySequence::New);
        QTRY_VERIFY(qobject_cast<PantallaFormTransaccion *>(v.actual()));
        // The form in front owns the keys: Find does nothing to the list behind it.
        QTest::keySequence(v.actual(), QKeySequence::Find);
        QVERIFY(qobject_cast<PantallaFormTransaccion *>(v.actual()));
        // cerrar(false) leaves the form without saving and returns to the list.
        v.actual()->cerrar(false);
        QTRY_VERIFY(v.actual() == p);
    }

    // Wider than the month: the matches of every month in range, grouped by
    // month, newest first, under the totals of the whole result, with the
    // filters in force. Closing the search gives the month back as it was.
    void busquedaEnVariosMeses()
    {
        mesDeMarzo();
        guardar(nueva(QStringLiteral("2023-07-14"), QStringLiteral("Old rent"), 850, QStringLiteral("gasto"), _cuentaA, kComida)); // 7
        guardar(nueva(QStringLiteral("2025-02-03"), QStringLiteral("Rent refund"), 120, QStringLiteral("ingreso"), _cuentaB, kSalario)); // 8
        auto *p = new PantallaTransacciones;
        Ventana v(p);
        p->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(p->window()));
        pulsar(p, "botonBuscar");
        auto *campo = p->findChild<QLineEdit *>(QStringLiteral("campoBusqueda"));
        QTRY_VERIFY(campo->hasFocus());
        QTest::keyClicks(campo, QStringLiteral("rent"));
        // "rent" finds nothing in March alone: the rents fall in February and April.
        QVERIFY(filas(p).isEmpty());

        // The range is a Tab away from the field, and the arrows choose.
        auto *rango = hijo<QComboBox>(p, "comboRango");
        QCOMPARE(rango->accessibleName(), QStringLiteral("Search in"));
        QCOMPARE(rango->currentText(), QStringLiteral("This month"));
        // Up to three Tabs, stopping as soon as the range combo has focus.
        for (int i = 0; i < 3 && !rango->hasFocus(); ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(rango->hasFocus());
        // Three Down steps from "This month" reach "All time".
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(rango, Qt::Key_Down);
        QCOMPARE(rango->currentText(), QStringLiteral("All time"));
        // All time, newest first: April's rent (6), the February rows 5 (28th) and 8 (3rd), then
        // July 2023 (7).
        QTRY_COMPARE(filas(p), (QList<qint64>{6, 5, 8, 7}));
        QCOMPARE(textos(p, "encabezadoMes"), (QStringList{QStringLiteral("April 2025"), QStringLiteral("February 2025"), QStringLiteral("July 2023")}));
        // Expenses are 900 + 900 + 850 = 2650, income is the 120 refund, and net is 120 − 2650 =
        // −2530.
        QTRY_COMPARE(textos(p, "resumenGastos"), QStringList{QStringLiteral("$2,650.00")});
        QCOMPARE(textos(p, "resumenIngresos"), QStringList{QStringLiteral("$120.00")});
        QCOMPARE(textos(p, "resumenNeto"), QStringList{formatearMoneda(-2530)});
        // The month's arrows mean nothing here.
        QVERIFY(!visible(hijo<QWidget>(p, "mesAnterior")));
        // Export is disabled while the search spans more than one month.
        QVERIFY(!hijo(p, "botonExportar")->isEnabled());

        QTest::keyClick(rango, Qt::Key_Up);
        QTest::keyClick(rango, Qt::Key_Up);
        // Two Up steps from "All time" reach "Last 3 months". From 18 March that keeps February
        // and drops April and 2023.
        QCOMPARE(rango->currentText(), QStringLiteral("Last 3 months"));
        QTRY_COMPARE(filas(p), (QList<qint64>{5, 8}));
        QCOMPARE(textos(p, "encabezadoMes"), QStringList{QStringLiteral("February 2025")});

        // Two dates of one's own, both included.
        rango->setCurrentIndex(rango->findText(QStringLiteral("Between dates")));
        auto *desde = hijo<QDateEdit>(p, "fechaDesde");
        auto *hasta = hijo<QDateEdit>(p, "fechaHasta");
        QVERIFY(visible(desde) && visible(hasta));
        QCOMPARE(desde->accessibleName(), QStringLiteral("From"));
        QCOMPARE(hasta->accessibleName(), QStringLiteral("To"));
        desde->setDate(QDate(2023, 7, 14));
        hasta->setDate(QDate(2025, 2, 3));
        // Both ends are inclusive: 14 July 2023 and 3 February 2025 are in, and 28 February is
        // out.
        QTRY_COMPARE(filas(p), (QList<qint64>{8, 7}));

        // Filters still apply.
        rango->setCurrentIndex(rango->findText(QStringLiteral("All time")));
        QTRY_COMPARE(filas(p).size(), 4);
        pulsar(p, "botonFiltros");
        QRadioButton *ingreso = nullptr;
        // The filter sheet is built when it opens, so the test waits for the income option to
        // appear.
        QTRY_VERIFY((ingreso = hijo<QRadioButton>(p, QStringLiteral("filtroTipo_ingreso"))) != nullptr);
        ingreso->click();
        pulsar(p, "botonGuardarFiltros");
        QTRY_COMPARE(filas(p), QList<qint64>{8});
        // With income only, no expense is left, so the expense total is $0.00.
        QTRY_COMPARE(textos(p, "resumenGastos"), QStringList{QStringLiteral("$0.00")});
        QTRY_VERIFY(!p->window()->findChild<HojaInferior *>());

        // Esc in the range closes the search, back to the month.
        rango->setFocus();
        QTest::keyClick(rango, Qt::Key_Escape);
        QVERIFY(!v.cerrada);
        QVERIFY(!visible(hijo<QWidget>(p, "barraBusqueda")));
        QVERIFY(visible(hijo<QWidget>(p, "mesAnterior")));
        QCOMPARE(rango->currentText(), QStringLiteral("This month"));
        QCOMPARE(p->filtros().busqueda, QString());
        // Back in March the income filter set during the search is still in force, so only the
        // salary shows.
        QCOMPARE(filas(p), QList<qint64>{1});
        QVERIFY(textos(p, "encabezadoMes").isEmpty());
    }

    // A search that ends after a newer one started shows nothing of its own.
    void resultadoViejoSeDescarta()
    {
        mesDeMarzo();
        auto *p = new PantallaTransacciones;
        Ventana v(p);
        auto *vista = p->findChild<VistaBusqueda *>();
        QVERIFY(vista);
        // The replacement executors query the ledger file directly by path, as the screen's own
        // executors are passed one.
        const QString ruta = BaseDatos::instancia().rutaArchivo();
        auto retenida = std::make_shared<QSemaphore>(0);
        auto empezoLaVieja = std::make_shared<std::atomic<bool>>(false);
        // Replaces the page and totals executors. A page query for "rent" signals that it began,
        // then blocks on the semaphore for up to ten seconds. The shared pointers are captured by
        // value, so they stay alive as long as the executors do.
        vista->establecerEjecutores(
            [=](const ConsultaBusqueda &c, const std::optional<PosicionBusqueda> &d, const busqueda_transacciones::Cancelada &) {
                if (c.filtros.busqueda == QStringLiteral("rent")) {
                    empezoLaVieja->store(true);
                    retenida->tryAcquire(1, 10000);
                }
                return busqueda_transacciones::paginaEnLibro(ruta, c, busqueda_transacciones::kPagina, d);
            },
            [=](const ConsultaBusqueda &c, const busqueda_transacciones::Cancelada &) { return busqueda_transacciones::totalesEnLibro(ruta, c); });
        pulsar(p, "botonBuscar");
        auto *rango = hijo<QComboBox>(p, "comboRango");
        rango->setCurrentIndex(rango->findText(QStringLiteral("All time")));
        auto *campo = p->findChild<QLineEdit *>(QStringLiteral("campoBusqueda"));
        campo->setText(QStringLiteral("rent"));
        QTRY_VERIFY(empezoLaVieja->load());
        // The totals query is not blocked, so totals for "rent" arrive while its page is still
        // held.
        QTRY_VERIFY(vista->totales().has_value());
        // A newer search starts and completes while the "rent" page is still held.
        campo->setText(QStringLiteral("april"));
        QTRY_COMPARE(filas(p), QList<qint64>{6});
        QTRY_COMPARE(textos(p, "resumenGastos"), QStringList{QStringLiteral("$900.00")});
        const int antes = vista->descartados();
        // Releasing the held query lets it finish. The view must count it as discarded and keep
        // showing April's results.
        retenida->release();
        QTRY_COMPARE(vista->descartados(), antes + 1);
        QCOMPARE(filas(p), QList<qint64>{6});
        // Only the "april" page was ever accepted.
        QCOMPARE(vista->recibidas().size(), 1);
    }

    void sinResultados_data()
    {
        QTest::addColumn<QString>("busqueda");
        QTest::addColumn<QString>("texto");
        QTest::newRow("search") << QStringLiteral("pizza") << QStringLiteral("No results for \"pizza\"");
        // With only a filter active, the empty text is the month's usual one.
        QTest::newRow("filter only") << QString() << QStringLiteral("No transactions this month");
    }

    void sinResultados()
    {
        QFETCH(QString, busqueda);
        QFETCH(QString, texto);
        // A single expense, so the income filter or an unmatched search leaves nothing.
        guardar(nueva(QStringLiteral("2025-03-02"), QStringLiteral("Lunch"), 10, QStringLiteral("gasto"), _cuentaA, kComida));
        auto *p = new PantallaTransacciones;
        Ventana v(p);
        if (busqueda.isEmpty()) {
            pulsar(p, "botonFiltros");
            QRadioButton *r = nullptr;
            QTRY_VERIFY((r = hijo<QRadioButton>(p, QStringLiteral("filtroTipo_ingreso"))) != nullptr);
            r->click();
            pulsar(p, "botonGuardarFiltros");
        } else {
            pulsar(p, "botonBuscar");
            QTest::keyClicks(p->findChild<QLineEdit *>(QStringLiteral("campoBusqueda")), busqueda);
        }
        QTRY_COMPARE(textos(p, "textoSinResultados"), QStringList{texto});
        QCOMPARE(textos(p, "resumenIngresos"), QStringList{QStringLiteral("$0.00")});
        QCOMPARE(textos(p, "resumenGastos"), QStringList{QStringLiteral("$0.00")});
        QCOMPARE(textos(p, "resumenNeto"), QStringList{QStringLiteral("$0.00")});
        // Export stays available and passes no rows.
        QVERIFY(hijo(p, QStringLiteral("botonExportar"))->isEnabled());
        // The empty state's clear button removes the search and the filters together.
        pulsar(p, "botonLimpiarFiltrosVacio");
        QCOMPARE(filas(p).size(), 1);
        QVERIFY(!p->filtros().activos());
        QCOMPARE(p->findChild<QLineEdit *>(QStringLiteral("campoBusqueda"))->text(), QString());
    }

    void hojaDeFiltrosYChips()
    {
        mesDeMarzo();
        auto *p = new PantallaTransacciones;
        Ventana v(p);
        pulsar(p, "botonFiltros");
        QRadioButton *gasto = nullptr;
        QTRY_VERIFY((gasto = hijo<QRadioButton>(p, QStringLiteral("filtroTipo_gasto"))) != nullptr);
        // Options come from the month: both accounts, the two categories used.
        QVERIFY(hijo<QRadioButton>(p, QStringLiteral("filtroCuenta_%1").arg(_cuentaA)));
        QVERIFY(hijo<QRadioButton>(p, QStringLiteral("filtroCuenta_%1").arg(_cuentaB)));
        QStringList categorias;
        for (auto *r : p->window()->findChildren<QRadioButton *>())
            if (r->objectName().startsWith(QStringLiteral("filtroCategoria_")))
                categorias << r->text();
        // The categories used in March, in alphabetical order.
        QCOMPARE(categorias, (QStringList{QStringLiteral("Food"), QStringLiteral("Salary"), QStringLiteral("Transport")}));
        QVERIFY(hijo<QRadioButton>(p, QStringLiteral("filtroTipoTodas"))->isChecked());

        gasto->click();
        hijo<QRadioButton>(p, QStringLiteral("filtroCuenta_%1").arg(_cuentaA))->click();
        pulsar(p, "botonGuardarFiltros");
        QCOMPARE(filas(p), QList<qint64>{2});
        QCOMPARE(hijo(p, QStringLiteral("chipTipo"))->text(), QStringLiteral("Expense"));
        QCOMPARE(hijo(p, QStringLiteral("chipCuenta"))->text(), QStringLiteral("Checking"));
        QVERIFY(!hijo(p, QStringLiteral("chipCategoria")));
        QVERIFY(p->findChild<QWidget *>(QStringLiteral("puntoFiltros"))->isVisible());

        // A chip's close mark clears only its filter.
        pulsar(p, "chipCuenta");
        // Removing the account chip leaves the expense filter, so both café expenses show.
        QCOMPARE(filas(p), (QList<qint64>{3, 2}));
        QCOMPARE(p->filtros().tipo, std::optional<QString>(QStringLiteral("gasto")));

        // The sheet opens on the filters in force; closing it otherwise discards.
        QTRY_VERIFY(!p->window()->findChild<HojaInferior *>());
        pulsar(p, "botonFiltros");
        QRadioButton *ingreso = nullptr;
        QTRY_VERIFY((ingreso = hijo<QRadioButton>(p, QStringLiteral("filtroTipo_ingreso"))) != nullptr);
        QVERIFY(hijo<QRadioButton>(p, QStringLiteral("filtroTipo_gasto"))->isChecked());
        ingreso->click();
        // Closing the sheet any way other than saving drops the income choice.
        p->window()->findChild<HojaInferior *>()->cerrar();
        QTRY_VERIFY(!p->window()->findChild<HojaInferior *>());
        QCOMPARE(p->filtros().tipo, std::optional<QString>(QStringLiteral("gasto")));

        // "Clear filters" in the sheet resets the choices, not the search.
        pulsar(p, "botonBuscar");
        QTest::keyClicks(p->findChild<QLineEdit *>(QStringLiteral("campoBusqueda")), QStringLiteral("c"));
        pulsar(p, "botonFiltros");
        QTRY_VERIFY(hijo(p, QStringLiteral("botonLimpiarFiltrosHoja")));
        pulsar(p, "botonLimpiarFiltrosHoja");
        QVERIFY(hijo<QRadioButton>(p, QStringLiteral("filtroTipoTodas"))->isChecked());
        pulsar(p, "botonGuardarFiltros");
        QCOMPARE(p->filtros().tipo, std::nullopt);
        // The sheet's clear button resets type, account and category but leaves the search text.
        QCOMPARE(p->filtros().busqueda, QStringLiteral("c"));
        QTRY_VERIFY(!p->window()->findChild<HojaInferior *>());

        // The chip row's "Clear filters" clears search and filters.
        p->findChild<QLineEdit *>(QStringLiteral("campoBusqueda"))->clear();
        pulsar(p, "botonFiltros");
        QTRY_VERIFY(hijo(p, QStringLiteral("filtroCategoria_%1").arg(kComida)));
        // Selects the Food category before saving, so a category chip appears.
        hijo(p, QStringLiteral("filtroCategoria_%1").arg(kComida))->click();
        pulsar(p, "botonGuardarFiltros");
        QCOMPARE(hijo(p, QStringLiteral("chipCategoria"))->text(), QStringLiteral("Food"));
        QTest::keyClicks(p->findChild<QLineEdit *>(QStringLiteral("campoBusqueda")), QStringLiteral("x"));
        // The chip row's clear button removes the search "x" and the Food filter.
        pulsar(p, "botonLimpiarFiltros");
        QVERIFY(!p->filtros().activos());
        QCOMPARE(filas(p).size(), 4);
    }

    // A failed load shows why in the list's place, and Retry loads again.
    void errorDeCargaYReintentar()
    {
        mesDeMarzo();
        // With the table renamed, the month's query fails, and the error shows in place of the
        // list.
        sql::ejecutar(db(), QStringLiteral("ALTER TABLE transacciones RENAME TO transacciones_fuera"));
        auto *p = new PantallaTransacciones;
        Ventana v(p);
        QVERIFY(filas(p).isEmpty());
        QVERIFY(textos(p, "errorCarga").value(0).startsWith(QStringLiteral("Error loading transactions.\n")));
        // The table gets its name back before Retry, so the reload succeeds.
        sql::ejecutar(db(), QStringLiteral("ALTER TABLE transacciones_fuera RENAME TO transacciones"));
        pulsar(p, "botonReintentar");
        QTRY_COMPARE(filas(p).size(), 4);
        QVERIFY(textos(p, "errorCarga").isEmpty());
    }

    void sinCuentasActivas()
    {
        CuentaRepositorio().archivar(_cuentaA);
        CuentaRepositorio().archivar(_cuentaB);
        auto *p = new PantallaTransacciones;
        Ventana v(p);
        QCOMPARE(textos(p, "tituloVacio"), QStringList{QStringLiteral("No active accounts")});
        QVERIFY(!hijo(p, QStringLiteral("botonNuevaTransaccion"))->isVisible());
        // With no accounts screen to go to, the button says so instead of doing nothing.
        QVERIFY(!hijo(p, QStringLiteral("botonVacio"))->isEnabled());
        // "Go to Accounts" opens the accounts screen and reloads on return.
        destinos_prueba::establecer(Destino::cuentas, [](const ParametrosDestino &) { return new Pagina(QStringLiteral("Accounts")); });
        // irMes on the current month redraws it, so the newly set destination is picked up.
        p->irMes(p->mesActual());
        QVERIFY(hijo(p, QStringLiteral("botonVacio"))->isEnabled());
        pulsar(p, "botonVacio");
        QTRY_VERIFY(v.actual() != p);
        // The accounts come back while the other screen is in front. The list only sees this
        // through the reload on return.
        sql::ejecutar(db(), QStringLiteral("UPDATE cuentas SET activa = 1"));
        v.actual()->cerrar(false);
        QTRY_VERIFY(v.actual() == p);
        QVERIFY(hijo(p, QStringLiteral("botonNuevaTransaccion"))->isVisible());
        QCOMPARE(textos(p, "tituloVacio"), QStringList{QStringLiteral("No transactions this month")});
    }

    void mesVacioAbreElFormulario()
    {
        auto *p = new PantallaTransacciones;
        Ventana v(p);
        QCOMPARE(textos(p, "tituloVacio"), QStringList{QStringLiteral("No transactions this month")});
        // Export is disabled when the month has no rows.
        QVERIFY(!hijo(p, QStringLiteral("botonExportar"))->isEnabled());
        pulsar(p, "botonVacio");
        QTRY_VERIFY(qobject_cast<PantallaFormTransaccion *>(v.actual()));
        auto *form = v.actual();
        // Only amount and description are filled. The form's defaults decide the rest, and saving
        // adds one row to March.
        form->findChild<CampoTexto *>(QStringLiteral("campoMonto"))->editor()->setText(QStringLiteral("12"));
        form->findChild<CampoTexto *>(QStringLiteral("campoDescripcion"))->editor()->setText(QStringLiteral("Lunch"));
        pulsar(form, "botonGuardar");
        QTRY_VERIFY(v.actual() == p);
        // Saved: the month is reloaded.
        QCOMPARE(filas(p).size(), 1);
    }

    void editarYDuplicarDesdeElMenu()
    {
        mesDeMarzo();
        auto *p = new PantallaTransacciones;
        Ventana v(p);
        // The edit action opens the form in edit mode for transaction 2.
        accion(p, 2, "accionEditar");
        PantallaFormTransaccion *form = nullptr;
        QTRY_VERIFY((form = qobject_cast<PantallaFormTransaccion *>(v.actual())) != nullptr);
        QVERIFY(form->esEdicion());
        form->findChild<CampoTexto *>(QStringLiteral("campoDescripcion"))->editor()->setText(QStringLiteral("Espresso"));
        pulsar(form, "botonGuardar");
        QTRY_VERIFY(v.actual() == p);
        // After saving, the card reads the new description without the screen being rebuilt by the
        // test.
        QCOMPARE(fila(p, 2)->findChild<QLabel *>(QStringLiteral("tituloTransaccion"))->accessibleName(), QStringLiteral("Espresso"));

        accion(p, 1, "accionDuplicar");
        QTRY_VERIFY((form = qobject_cast<PantallaFormTransaccion *>(v.actual())) != nullptr);
        // Duplicating opens a form for a new transaction, not an edit of id 1.
        QVERIFY(!form->esEdicion());
        // Back without saving: nothing reloads, nothing is added.
        form->cerrar(false);
        QTRY_VERIFY(v.actual() == p);
        QCOMPARE(filas(p).size(), 4);
        accion(p, 1, "accionDuplicar");
        QTRY_VERIFY((form = qobject_cast<PantallaFormTransaccion *>(v.actual())) != nullptr);
        pulsar(form, "botonGuardar");
        QTRY_VERIFY(v.actual() == p);
        // The copy is dated today, 18 March.
        QCOMPARE(filas(p).size(), 5);
        QCOMPARE(textos(p, "fechaDia").first(), QStringLiteral("Tuesday, Mar 18"));
    }

    void eliminarConConfirmacion()
    {
        mesDeMarzo();
        const QString origen = archivoElegido(QStringLiteral("bill.pdf"), "pdf");
        // A receipt for transaction 2, stored under the clock's month, March.
        AlmacenRecibos().adjuntar(2, origen, QStringLiteral("pdf"), QStringLiteral("bill.pdf"));
        const QString guardado = AlmacenRecibos::rutaCompleta(QStringLiteral("recibos/2025-03/bill.pdf"));
        QVERIFY(QFile::exists(guardado));

        auto *p = new PantallaTransacciones;
        Ventana v(p);
        const auto cancelado = responder("botonCancelar");
        accion(p, 2, "accionEliminar");
        // The menu's actions run once the menu has closed.
        QTRY_VERIFY(cancelado->mostrado);
        QCOMPARE(cancelado->texto("mensajeDialogo"), QStringLiteral("Permanently delete \"CAFÉ DEL CENTRO\"? This cannot be undone."));
        // Cancelling left all six transactions in place.
        QCOMPARE(contar(QStringLiteral("transacciones")), 6);

        responder("botonEliminar");
        accion(p, 2, "accionEliminar");
        QTRY_COMPARE(contar(QStringLiteral("transacciones")), 5);
        // The deleted row disappears and the rest keep their order.
        QTRY_COMPARE(filas(p), (QList<qint64>{4, 3, 1}));
        // Its receipt rows go with it; the file waits while Undo is offered.
        QCOMPARE(contar(QStringLiteral("recibos")), 0);
        QCOMPARE(aviso(p), QStringLiteral("Transaction deleted"));
        // Deleting removed the receipt rows but not the file, so Undo can still restore it.
        QVERIFY(QFile::exists(guardado));
        // The offer expires by itself, and the file goes then.
        QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(guardado), 10000);
        QVERIFY(aviso(p).isEmpty());
        // Gone, the message's key no longer undoes.
        ctrlZ(&v.nav);
        QCOMPARE(contar(QStringLiteral("transacciones")), 5);
        QCOMPARE(filas(p), (QList<qint64>{4, 3, 1}));
    }

    void deshacerEliminacion_data()
    {
        QTest::addColumn<bool>("conTeclado");
        QTest::newRow("Undo button") << false;
        QTest::newRow("Ctrl+Z") << true;
    }

    // The transaction comes back whole, under its id, with both receipts and
    // their very files, and the list shows it again by itself.
    void deshacerEliminacion()
    {
        QFETCH(bool, conTeclado);
        mesDeMarzo();
        const AlmacenRecibos almacen;
        const QString pdf = almacen.adjuntar(2, archivoElegido(QStringLiteral("bill.pdf"), "%PDF-1.4 bill"), QStringLiteral("pdf"),
                                             QStringLiteral("bill.pdf")).rutaArchivo;
        const QString png = almacen.adjuntar(2, imagenElegida(QStringLiteral("ticket.png")), QStringLiteral("imagen"),
                                             QStringLiteral("ticket.png")).rutaArchivo;
        // The bytes are taken before deleting, so the restored files can be compared byte for
        // byte.
        const QByteArray bytesPdf = bytesRecibo(pdf), bytesPng = bytesRecibo(png);
        QVERIFY(!bytesPng.isEmpty());
        const QList<Fila> antes = guardadoDe(2);
        // Two joined rows, one for each receipt.
        QCOMPARE(antes.size(), 2);

        auto *p = new PantallaTransacciones;
        Ventana v(p);
        responder("botonEliminar");
        accion(p, 2, "accionEliminar");
        QTRY_COMPARE(filas(p), (QList<qint64>{4, 3, 1}));
        QCOMPARE(aviso(p), QStringLiteral("Transaction deleted"));
        if (conTeclado)
            ctrlZ(&v.nav);
        else
            pulsar(p, "botonAccionAviso");
        QVERIFY(aviso(p).isEmpty());
        // Every column, ids included, and the two receipt rows match the snapshot taken before
        // deleting.
        QCOMPARE(guardadoDe(2), antes);
        QCOMPARE(bytesRecibo(pdf), bytesPdf);
        QCOMPARE(bytesRecibo(png), bytesPng);
        QTRY_COMPARE(filas(p), (QList<qint64>{4, 3, 2, 1}));
    }

    // A second delete while the first is on offer finishes the first: its
    // file goes, and Undo brings back the second only.
    void segundaEliminacionTerminaLaPrimera()
    {
        mesDeMarzo();
        const QString ruta = AlmacenRecibos().adjuntar(2, archivoElegido(QStringLiteral("bill.pdf"), "%PDF-1.4 bill"), QStringLiteral("pdf"),
                                                       QStringLiteral("bill.pdf")).rutaArchivo;
        auto *p = new PantallaTransacciones;
        Ventana v(p);
        responder("botonEliminar");
        accion(p, 2, "accionEliminar");
        QTRY_COMPARE(filas(p), (QList<qint64>{4, 3, 1}));
        // While the first delete's Undo is on offer, its receipt file still exists.
        QVERIFY(QFile::exists(AlmacenRecibos::rutaCompleta(ruta)));
        responder("botonEliminar");
        accion(p, 3, "accionEliminar");
        QTRY_COMPARE(filas(p), (QList<qint64>{4, 1}));
        // Deleting a second transaction ends the first offer, and its file goes at once.
        QVERIFY(!QFile::exists(AlmacenRecibos::rutaCompleta(ruta)));
        // Undo restores only transaction 3: 6 − 2 + 1 = 5 rows.
        ctrlZ(&v.nav);
        QTRY_COMPARE(filas(p), (QList<qint64>{4, 3, 1}));
        QCOMPARE(contar(QStringLiteral("transacciones")), 5);
    }

    // Saving an edit offers Undo too, which puts the previous values back.
    void deshacerEdicion()
    {
        mesDeMarzo();
        // Snapshot taken before the edit, for comparing after Undo.
        const QList<Fila> antes = guardadoDe(2);
        auto *p = new PantallaTransacciones;
        Ventana v(p);
        accion(p, 2, "accionEditar");
        PantallaFormTransaccion *form = nullptr;
        QTRY_VERIFY((form = qobject_cast<PantallaFormTransaccion *>(v.actual())) != nullptr);
        form->findChild<CampoTexto *>(QStringLiteral("campoDescripcion"))->editor()->setText(QStringLiteral("Espresso"));
        form->findChild<CampoTexto *>(QStringLiteral("campoMonto"))->editor()->setText(QStringLiteral("7.25"));
        pulsar(form, "botonGuardar");
        QTRY_VERIFY(v.actual() == p);
        QCOMPARE(aviso(p), QStringLiteral("Transaction updated"));
        QCOMPARE(leer(2).descripcion, QStringLiteral("Espresso"));
        QCOMPARE(leer(2).monto, 7.25);
        pulsar(p, "botonAccionAviso");
        // Undo writes back the stored values, description and amount included.
        QCOMPARE(guardadoDe(2), antes);
        QTRY_COMPARE(fila(p, 2)->findChild<QLabel *>(QStringLiteral("tituloTransaccion"))->accessibleName(), QStringLiteral("CAFÉ DEL CENTRO"));
    }

    void exportarCsv()
    {
        mesDeMarzo();
        auto *p = new PantallaTransacciones;
        Ventana v(p);
        pulsar(p, "botonBuscar");
        // "caf" keeps ids 3 and 2. The export must hold exactly these, in the list's order.
        QTest::keyClicks(p->findChild<QLineEdit *>(QStringLiteral("campoBusqueda")), QStringLiteral("caf"));
        // The export choice dialog is answered with CSV before the button is pressed.
        responder("exportarCsv");
        pulsar(p, "botonExportar");
        QTRY_COMPARE(_plataforma->compartidos.size(), 1);
        QTRY_COMPARE(aviso(p), QStringLiteral("File ready"));
        const QString ruta = _plataforma->compartidos.first();
        // The file name is built from the shown month, in English: ordavi_march_2025.
        QVERIFY(ruta.endsWith(QStringLiteral("/ordavi_march_2025.csv")));
        QCOMPARE(_plataforma->tiposCompartidos.first(), QStringLiteral("text/csv"));
        QCOMPARE(_plataforma->asuntosCompartidos.first(), QStringLiteral("ordavi_march_2025.csv"));
        // A share origin rectangle wider than one pixel was passed to the platform.
        QVERIFY(_plataforma->origenesCompartidos.first().width() > 1);
        // The rows as filtered, in the list's order.
        QCOMPARE(leerArchivo(ruta), QStringLiteral("Date,Description,Account,Category,Amount,Type\n"
                                                   "2025-03-05,Cafe del centro,Wallet,Transport,-3.25,gasto\n"
                                                   "2025-03-05,CAFÉ DEL CENTRO,Checking,Food,-4.50,gasto\n"));
    }

    void exportarCsvEncabezadosEnElIdioma_data()
    {
        QTest::addColumn<QString>("lengua");
        QTest::addColumn<QString>("encabezado");
        QTest::newRow("en") << QStringLiteral("en") << QStringLiteral("Date,Description,Account,Category,Amount,Type");
        QTest::newRow("es") << QStringLiteral("es") << QStringLiteral("Fecha,Descripción,Cuenta,Categoría,Monto,Tipo");
    }

    void exportarCsvEncabezadosEnElIdioma()
    {
        QFETCH(QString, lengua);
        QFETCH(QString, encabezado);
        // The language is applied before the screen is built, so the headers are translated.
        idioma::aplicar(lengua);
        mesDeMarzo();
        auto *p = new PantallaTransacciones;
        Ventana v(p);
        responder("exportarCsv");
        pulsar(p, "botonExportar");
        QTRY_COMPARE(_plataforma->compartidos.size(), 1);
        const QStringList lineas = leerArchivo(_plataforma->compartidos.first()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lineas.first(), encabezado);
        // A transfer names both accounts; the type stays the stored code in
        // every language, for a sheet to filter on.
        QVERIFY2(lineas.contains(QStringLiteral("2025-03-05,To savings,Checking \u2192 Wallet,,500.00,transferencia")),
                 qPrintable(lineas.join(QLatin1Char('|'))));
        QVERIFY2(std::any_of(lineas.cbegin(), lineas.cend(), [&](const QString &l) { return l.endsWith(QStringLiteral(",-4.50,gasto")); }),
                 qPrintable(lineas.join(QLatin1Char('|'))));
        // English is put back so a failure here cannot leave Spanish for the tests that follow.
        idioma::aplicar(QStringLiteral("en"));
    }

    void exportarPdf()
    {
        mesDeMarzo();
        auto *p = new PantallaTransacciones;
        Ventana v(p);
        responder("exportarPdf");
        pulsar(p, "botonExportar");
        QTRY_COMPARE(_plataforma->compartidos.size(), 1);
        QCOMPARE(_plataforma->tiposCompartidos.first(), QStringLiteral("application/pdf"));
        QVERIFY(_plataforma->compartidos.first().endsWith(QStringLiteral("/ordavi_march_2025.pdf")));
        QFile f(_plataforma->compartidos.first());
        QVERIFY(f.open(QIODevice::ReadOnly));
        // A PDF export writes a real PDF file, checked by its opening bytes.
        QVERIFY(f.readAll().startsWith("%PDF"));
        QTRY_COMPARE(aviso(p), QStringLiteral("File ready"));
    }

    void exportarFallidoOCancelado()
    {
        mesDeMarzo();
        auto *p = new PantallaTransacciones;
        Ventana v(p);
        // The fake platform fails the share with this message, which the screen shows after an
        // "Export error: " prefix.
        _plataforma->errorCompartir = QStringLiteral("disk full");
        responder("exportarCsv");
        pulsar(p, "botonExportar");
        QTRY_COMPARE(aviso(p), QStringLiteral("Export error: disk full"));
        QTRY_VERIFY(hijo(p, QStringLiteral("botonExportar"))->isEnabled());

        // Cancelled by the user: no message at all.
        Aviso::actual(p)->hide();
        _plataforma->errorCompartir.reset();
        // Here the platform reports the share as not completed, as when the person cancels. The
        // file is still handed over, and no message follows.
        _plataforma->compartirResultado = false;
        responder("exportarCsv");
        pulsar(p, "botonExportar");
        QTRY_COMPARE(_plataforma->compartidos.size(), 2);
        // The export is over once the button is back.
        QTRY_VERIFY(hijo(p, "botonExportar")->isEnabled());
        QVERIFY(aviso(p).isEmpty());

        // Dismissing the choice does nothing.
        dialogos::responderSiguiente(QDialog::Rejected);
        pulsar(p, "botonExportar");
        QCOMPARE(dialogos::respuestasPendientes(), 0);
        QVERIFY(hijo(p, "botonExportar")->isEnabled());
        QCOMPARE(_plataforma->compartidos.size(), 2);
    }

    void acercaDe()
    {
        auto *p = new PantallaTransacciones;
        Ventana v(p);
        const auto visto = responder("botonEntendido");
        // The info dialog is answered with its "got it" button, then checked by title and opening
        // text.
        pulsar(p, "botonInfo");
        QCOMPARE(visto->texto("tituloDialogo"), QStringLiteral("Transactions"));
        QVERIFY(visto->texto("textoInfo").startsWith(QStringLiteral("Here you record every money movement")));
        QVERIFY(!dialogoModal());
    }

    void muchasFilasSeDibujanPorTandas()
    {
        // All 500 rows are stored in one database transaction. The days cycle through 1 to 28 with
        // two digits: i = 0 gives 2025-03-01, i = 28 gives 2025-03-01 again.
        sql::enTransaccion(db(), [&] {
            for (int i = 0; i < 500; ++i)
                guardar(nueva(QStringLiteral("2025-03-%1").arg(1 + i % 28, 2, 10, QLatin1Char('0')), QStringLiteral("Row %1").arg(i), 1,
                              QStringLiteral("gasto"), _cuentaA, kComida));
        });
        auto *p = new PantallaTransacciones;
        Ventana v(p);
        const qsizetype primera = p->findChildren<QWidget *>(QStringLiteral("tarjetaTransaccion")).size();
        // The first paint draws only part of the list.
        QVERIFY(primera > 0 && primera < 500);
        auto *lista = p->findChild<QScrollArea *>(QStringLiteral("listaTransacciones"));
        // Scrolling to the bottom with events processed lets further batches be drawn, up to forty
        // times.
        for (int i = 0; i < 40; ++i) {
            lista->verticalScrollBar()->setValue(lista->verticalScrollBar()->maximum());
            QCoreApplication::processEvents();
        }
        QTRY_COMPARE(p->findChildren<QWidget *>(QStringLiteral("tarjetaTransaccion")).size(), 500);
        // The summary covers all 500 rows, 500 × $1, whatever has been drawn so far.
        QCOMPARE(textos(p, "resumenGastos"), QStringList{QStringLiteral("$500.00")});
    }

    // "New from receipt…" and a picture dropped on the list open a new
    // expense with the receipt attached and its figures read in.
    void nuevaDesdeRecibo_data()
    {
        QTest::addColumn<bool>("soltar");
        QTest::newRow("from the bar's button") << false;
        QTest::newRow("dropped on the list") << true;
    }

    void nuevaDesdeRecibo()
    {
        QFETCH(bool, soltar);
        // The clock is set to the generator's day, so the date read from the receipt matches
        // caso.fecha.
        Reloj::establecer(QDateTime(generador_recibos::hoy(), QTime(12, 0)));
        const generador_recibos::CasoRecibo caso = generador_recibos::casos().first();
        QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("ticket.png"));
        QVERIFY(generador_recibos::dibujar(caso).save(ruta));
        auto *p = new PantallaTransacciones;
        Ventana v(p);
        if (soltar) {
            QMimeData datos;
            datos.setUrls({QUrl::fromLocalFile(ruta)});
            QDragEnterEvent entrar(QPoint(50, 50), Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(p, &entrar);
            // The drag must be accepted on entering, or the drop would not be delivered.
            QVERIFY(entrar.isAccepted());
            QDropEvent suelta(QPointF(50, 50), Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(p, &suelta);
        } else {
            // For the button path, the fake platform returns the drawn picture as the chosen file.
            _plataforma->archivo = ruta;
            pulsar(p, "botonNuevaDesdeRecibo");
        }
        PantallaFormTransaccion *form = nullptr;
        QTRY_VERIFY((form = qobject_cast<PantallaFormTransaccion *>(v.actual())) != nullptr);
        QVERIFY(!form->esEdicion());
        QCOMPARE(form->tipo(), QStringLiteral("gasto"));
        // The receipt is attached to the new form as pending, not yet stored.
        QTRY_COMPARE(form->recibosPendientes().size(), 1);
        QCOMPARE(form->recibosPendientes().first().ruta, ruta);
        // The figures are filled in asynchronously, so the test waits up to three minutes. The
        // total is in hundredths, so for example 1234 becomes 12.34 before formatting.
        QTRY_COMPARE_WITH_TIMEOUT(campoTexto(form, "campoMonto")->texto(), dinero::paraCampo(caso.total() / 100.0), 180000);
        QCOMPARE(form->fecha(), caso.fecha);
        QCOMPARE(campoTexto(form, "campoDescripcion")->texto(), caso.comercio);
    }

    // A drop of anything but one picture or PDF is not taken.
    void soltarOtroArchivoNoSeAcepta_data()
    {
        QTest::addColumn<QStringList>("nombres");
        QTest::newRow("a text file") << QStringList{QStringLiteral("notas.txt")};
        QTest::newRow("two pictures") << QStringList{QStringLiteral("a.png"), QStringLiteral("b.png")};
        QTest::newRow("no extension") << QStringList{QStringLiteral("recibo")};
    }

    void soltarOtroArchivoNoSeAcepta()
    {
        QFETCH(QStringList, nombres);
        auto *p = new PantallaTransacciones;
        Ventana v(p);
        QTemporaryDir dir;
        QList<QUrl> urls;
        for (const QString &n : nombres)
            urls << QUrl::fromLocalFile(dir.filePath(n));
        QMimeData datos;
        datos.setUrls(urls);
        QDragEnterEvent entrar(QPoint(50, 50), Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
        // Events start out accepted, so the flag is cleared first. Still being false afterwards
        // then shows the screen refused the drag.
        entrar.setAccepted(false);
        QApplication::sendEvent(p, &entrar);
        QVERIFY(!entrar.isAccepted());
        QDropEvent suelta(QPointF(50, 50), Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(p, &suelta);
        // The drop opened nothing: the list is still in front.
        QCOMPARE(v.actual(), p);
    }

    // At the window's narrowest, the largest amounts and long names stay
    // inside the list: nothing scrolls sideways, every ⋮ button is on screen,
    // and the name gives way (elided) to the amount.
    void estrechaConImportesGrandes()
    {
        // A category with a long name, so the subtitle is long too.
        const qint64 comida = categoria(ambitoPersonal(), QStringLiteral("Groceries and household supplies for the month")).id.value();
        gasto(_cuentaA, QStringLiteral("2025-03-10"), 999999999.99, comida, QStringLiteral("Down payment on the lake house and its furniture"));
        ingreso(_cuentaB, QStringLiteral("2025-03-11"), 999999999.99, QStringLiteral("Sale of the family business"));
        auto *p = new PantallaTransacciones;
        Ventana v(p);
        // The window is narrowed to 400 px wide.
        v.nav.resize(400, 700);
        QTRY_COMPARE(p->findChildren<QWidget *>(QStringLiteral("tarjetaTransaccion")).size(), 2);
        QCoreApplication::processEvents();
        for (QScrollArea *area : p->findChildren<QScrollArea *>())
            if (area->isVisible())
                QCOMPARE(area->horizontalScrollBar()->maximum(), 0);
        const QRect pantalla = p->rect();
        const QList<QToolButton *> opciones = p->findChildren<QToolButton *>(QStringLiteral("botonOpciones"));
        QCOMPARE(opciones.size(), 2);
        for (QToolButton *b : opciones) {
            const QRect r(b->mapTo(p, QPoint(0, 0)), b->size());
            // Each ⋮ button must lie fully within the page's rectangle.
            QVERIFY2(pantalla.contains(r), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())));
        }
        for (QLabel *monto : p->findChildren<QLabel *>(QStringLiteral("montoTransaccion"))) {
            QVERIFY(monto->text().contains(QStringLiteral("$999,999,999.99")));
            // Each amount label is at least as wide as its size hint, so the amount is never cut
            // off.
            QVERIFY2(monto->width() >= monto->sizeHint().width(), qPrintable(monto->text()));
        }
    }
};

ORDAVI_TEST_MAIN(PruebaPantallaTransacciones)
#include "test_pantalla_transacciones.moc"
