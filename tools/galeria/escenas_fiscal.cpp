/*
 * Builds the gallery's tax scenes: the fiscal center screen and the business mileage log. Each
 * scene is a name, a factory for the widget and sometimes a function that is then given that
 * widget. Every factory first calls estudio(), which writes the demo business space's categories,
 * transactions and trips into the shared database and remembers its id, so all scenes read the
 * same figures. The acting functions press the previous-year button by object name and scroll long
 * reports to their end. A file-scope object hands the list to RegistroEscenas when the program
 * starts.
 */
#include "database/base_datos.h"
#include "database/sql.h"
#include "features/fiscal/pantalla_centro_fiscal.h"
#include "features/fiscal/pantalla_registro_millas.h"
#include "galeria.h"
#include "ui/widgets/campo_texto.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>

namespace {

// The demo's business space, with three years of figures: 2024 a loss
// without miles, 2025 a profit with miles and car expenses, 2026 so far
// without trips. 2023 is empty.
qint64 estudio()
{
    // Zero means the id has not been looked up yet. Once the lookup has stored a nonzero id, later
    // calls return it without writing again, so the rows below are inserted once per process.
    static qint64 id = 0;
    if (id)
        return id;
    SQLite::Database &db = BaseDatos::instancia().db();
    // The id is read before the inserts because every category, transaction and trip row carries
    // it as ambito_id.
    id = sql::escalar(db, QStringLiteral("SELECT id FROM ambitos WHERE nombre = 'Studio'")).toLongLong();
    // All inserts go through one sql::enTransaccion call. Categories come first because the
    // transactions need the category ids they return.
    sql::enTransaccion(db, [&] {
        // One fixed creation time stamps every row written here.
        const QString t = QStringLiteral("2026-01-05T09:00:00.000");
        // Inserts one category of this space with a shared icon, color, order 50 and active flag,
        // then returns its row id from last_insert_rowid(). linea goes to schedule_c_linea and may
        // be a null QVariant.
        auto categoria = [&](const char *nombre, const char *tipo, const QVariant &linea) {
            sql::ejecutar(db,
                          QStringLiteral("INSERT INTO categorias (ambito_id, nombre, tipo, icono, color, activa, orden, schedule_c_linea, creado_en) "
                                         "VALUES (?, ?, ?, 'work', '#2D6A4F', 1, 50, ?, ?)"),
                          {id, QString::fromUtf8(nombre), QString::fromLatin1(tipo), linea, t});
            return sql::escalar(db, QStringLiteral("SELECT last_insert_rowid()")).toLongLong();
        };
        const qint64 clientes = categoria("Client work", "ingreso", QStringLiteral("ingresos"));
        const qint64 oficina = categoria("Office supplies", "gasto", QStringLiteral("officeExpense"));
        const qint64 software = categoria("Software", "gasto", QStringLiteral("otherExpenses"));
        const qint64 comidas = categoria("Client meals", "gasto", QStringLiteral("meals"));
        const qint64 anuncios = categoria("Ads", "gasto", QStringLiteral("advertising"));
        const qint64 gasolina = categoria("Fuel", "gasto", QStringLiteral("carAndTruck"));
        // Misc is the only category given a null schedule_c_linea.
        const qint64 varios = categoria("Misc", "gasto", QVariant());
        // Amounts are positive for income and expense alike, and tipo tells them apart. Every row
        // uses account 1 and this space.
        auto movimiento = [&](const char *fecha, const char *descripcion, double monto, const char *tipo, qint64 categoriaId) {
            sql::ejecutar(db,
                          QStringLiteral("INSERT INTO transacciones (fecha, descripcion, monto, tipo, cuenta_id, categoria_id, ambito_id, creado_en) "
                                         "VALUES (?, ?, ?, ?, 1, ?, ?, ?)"),
                          {QString::fromLatin1(fecha), QString::fromUtf8(descripcion), monto, QString::fromLatin1(tipo), categoriaId, id, t});
        };
        // 2024 nets 900 − (1240 + 660) = −1000, the loss year.
        movimiento("2024-05-10", "Logo for a bakery", 900, "ingreso", clientes);
        movimiento("2024-06-02", "Drawing tablet", 1240, "gasto", oficina);
        movimiento("2024-09-15", "Design suite, yearly", 660, "gasto", software);

        // 2025 nets 8450.50 income − 1392.05 expenses = 7058.45. Rows go in out of date order,
        // such as 2025-03-11 after 2025-06-20.
        movimiento("2025-02-03", "Brand book, Hollow & Co", 4800, "ingreso", clientes);
        movimiento("2025-06-20", "Website redesign", 3650.5, "ingreso", clientes);
        movimiento("2025-03-11", "Printer paper and ink", 186.4, "gasto", oficina);
        movimiento("2025-04-08", "Design suite, yearly", 690, "gasto", software);
        movimiento("2025-04-22", "Lunch with a client", 84.6, "gasto", comidas);
        movimiento("2025-05-30", "Social ads", 250, "gasto", anuncios);
        movimiento("2025-07-14", "Fuel", 138.75, "gasto", gasolina);
        movimiento("2025-08-01", "Parking and snacks", 42.3, "gasto", varios);

        // 2026 so far nets 1200 − 64.90 = 1135.10, and none of the trips below falls in this year.
        movimiento("2026-01-20", "Poster series", 1200, "ingreso", clientes);
        movimiento("2026-02-11", "Sketchbooks", 64.9, "gasto", oficina);

        // Origin and destination may be null QVariants, which are bound as NULL.
        auto viaje = [&](const char *fecha, const char *descripcion, const QVariant &origen, const QVariant &destino, double millas) {
            sql::ejecutar(db,
                          QStringLiteral("INSERT INTO millas_negocio (ambito_id, fecha, descripcion, origen, destino, millas, creado_en) "
                                         "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                          {id, QString::fromLatin1(fecha), QString::fromUtf8(descripcion), origen, destino, millas, t});
        };
        // All five trips fall in 2025 and total 18.4 + 6.2 + 42.5 + 12 + 27.3 = 106.4 miles. They
        // include one with no origin, one with neither end, one with a long description and one on
        // the last day of the year.
        viaje("2025-02-03", "Brand book presentation", QStringLiteral("Studio"), QStringLiteral("Hollow & Co, Downtown"), 18.4);
        viaje("2025-04-22", "Lunch with a client", QVariant(), QStringLiteral("Riverside Café"), 6.2);
        viaje("2025-06-20", "Website launch meeting at the client's new offices across the bay", QStringLiteral("Studio"),
              QStringLiteral("Harbor Point Business Park"), 42.5);
        viaje("2025-09-09", "Print shop proofs", QVariant(), QVariant(), 12);
        viaje("2025-12-31", "Year-end supplier visit", QStringLiteral("Studio"), QStringLiteral("Paper Mill"), 27.3);
    });
    return id;
}

// Clicks the button with the given object name veces times, looking it up again each time. If no
// such button exists, nothing happens.
void pulsar(QWidget *w, const char *nombre, int veces = 1)
{
    for (int i = 0; i < veces; ++i)
        if (auto *b = w->findChild<QAbstractButton *>(QString::fromLatin1(nombre)))
            b->click();
}

// The end of a long report.
void alFinal(QWidget *w)
{
    // Does nothing unless w is a Pagina with a scroll area; otherwise it moves the vertical bar to
    // its maximum.
    if (auto *p = qobject_cast<Pagina *>(w); p && p->desplazamiento())
        p->desplazamiento()->verticalScrollBar()->setValue(p->desplazamiento()->verticalScrollBar()->maximum());
}

// Seeds the data before the screen is constructed, so whatever the screen reads when built already
// includes the demo space.
PantallaCentroFiscal *centro()
{
    estudio();
    return new PantallaCentroFiscal;
}

} // namespace

static QList<Escena> escenasFiscal()
{
    // Going by the scene names and the seeded years, the number of previous-year presses picks the
    // year: none for 2026, one for the 2025 profit, two for the 2024 loss and three for the empty
    // 2023.
    return {
        {QStringLiteral("fiscal_centro_ganancia_con_millas"), [] { return centro(); }, [](QWidget *w) { pulsar(w, "botonAnoAnterior"); }},
        {QStringLiteral("fiscal_centro_ganancia_con_millas_final"), [] { return centro(); },
         [](QWidget *w) {
             pulsar(w, "botonAnoAnterior");
             // Queued events, such as the layout after the year change, are handled first. That
             // way the scroll range fits the new report before alFinal reads its maximum.
             QCoreApplication::processEvents();
             alFinal(w);
         }},
        {QStringLiteral("fiscal_centro_ganancia_estrecho"), [] { return centro(); },
         [](QWidget *w) {
             // The size is set before the press, so the year's report is shown at the narrow
             // width.
             w->resize(400, 700);
             pulsar(w, "botonAnoAnterior");
         }},
        {QStringLiteral("fiscal_centro_perdida"), [] { return centro(); }, [](QWidget *w) {
             pulsar(w, "botonAnoAnterior", 2);
             QCoreApplication::processEvents();
             alFinal(w);
         }},
        {QStringLiteral("fiscal_centro_sin_millas"), [] { return centro(); },
         [](QWidget *w) {
             QCoreApplication::processEvents();
             alFinal(w);
         }},
        {QStringLiteral("fiscal_centro_ano_vacio"), [] { return centro(); }, [](QWidget *w) { pulsar(w, "botonAnoAnterior", 3); }},
        {QStringLiteral("fiscal_centro_sin_negocios"),
         [] {
             estudio();
             SQLite::Database &db = BaseDatos::instancia().db();
             // The screen is built between these two updates. While it is constructed it finds no
             // active business space, and every later scene sees the spaces active again.
             sql::ejecutar(db, QStringLiteral("UPDATE ambitos SET activo = 0 WHERE tipo = 'negocio'"));
             auto *p = new PantallaCentroFiscal;
             sql::ejecutar(db, QStringLiteral("UPDATE ambitos SET activo = 1 WHERE tipo = 'negocio'"));
             return p;
         }},
        {QStringLiteral("fiscal_registro_millas"), [] { return new PantallaRegistroMillas(estudio(), QStringLiteral("Studio"), 2025); }},
        {QStringLiteral("fiscal_registro_millas_vacio"), [] { return new PantallaRegistroMillas(estudio(), QStringLiteral("Studio")); }},
        {QStringLiteral("fiscal_registro_millas_dialogo_errores"),
         [] { return new PantallaRegistroMillas(estudio(), QStringLiteral("Studio"), 2025); },
         [](QWidget *w) {
             // A dialog for a new trip (std::nullopt), parented to the screen and freed when
             // closed.
             auto *d = new DialogoMillas(estudio(), std::nullopt, w);
             d->setAttribute(Qt::WA_DeleteOnClose);
             d->show();
             // Non-numeric miles are entered next to a filled origin. guardar() then runs the save
             // path on that input for the error scene.
             if (auto *c = d->findChild<CampoTexto *>(QStringLiteral("campoMillas")))
                 c->editor()->setText(QStringLiteral("abc"));
             if (auto *c = d->findChild<CampoTexto *>(QStringLiteral("campoOrigen")))
                 c->editor()->setText(QStringLiteral("Studio"));
             d->guardar();
         }},
        {QStringLiteral("fiscal_registro_millas_dialogo_edicion"),
         [] { return new PantallaRegistroMillas(estudio(), QStringLiteral("Studio"), 2025); },
         [](QWidget *w) {
             auto *p = static_cast<PantallaRegistroMillas *>(w);
             // value(2) takes the third trip the screen lists. If it lists fewer than three, it
             // yields a default-constructed element instead of failing.
             auto *d = new DialogoMillas(estudio(), p->viajes().value(2), w);
             d->setAttribute(Qt::WA_DeleteOnClose);
             d->show();
         }},
    };
}

// Constructing this object hands escenasFiscal to RegistroEscenas during static initialization.
static RegistroEscenas registro(&escenasFiscal);
