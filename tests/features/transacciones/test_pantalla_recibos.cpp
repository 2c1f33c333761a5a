/*
 * Tests the receipts screen of a single transaction. Before each test, init resets the environment
 * and fixes the clock at 18 March 2025, 10:30. It then installs a fake platform and stores one
 * January expense, whose id each test passes to a new PantallaRecibos. Receipts come in two ways:
 * through the add button's sheet, whose options make the fake platform hand back a prepared image
 * or file, or through AlmacenRecibos::adjuntar before the screen is built. The anonymous helpers
 * find cards by object name and count only those visible in the window. Tests then check
 * recibos(), row counts, files on disk and the message text returned by aviso.
 */
#include "comun/entorno_prueba.h"
#include "comun/interfaz_prueba.h"
#include "comun/libro_prueba.h"
#include "comun/plataforma_falsa.h"
#include "database/repositorios/recibo_repositorio.h"
#include "features/transacciones/pantalla_recibos.h"
#include "utilidades/almacen_recibos.h"
#include "utilidades/reloj.h"

#include <QLabel>
#include <QWheelEvent>

using namespace interfaz;
using namespace libro_prueba;

namespace {

// The fixed "now". Two values come from it: the month folder, recibos/2025-03, and the millisecond
// stamp in a camera image's stored name.
const QDateTime kAhora(QDate(2025, 3, 18), QTime(10, 30, 0));

// Collects the tooltip of each visible nombreRecibo label, in findChildren order. The tests treat
// these tooltips as the receipts' names. Visibility is judged against the whole window, so cards
// that exist but are hidden are not counted.
QStringList nombres(QWidget *w)
{
    QStringList r;
    for (auto *l : w->findChildren<QLabel *>(QStringLiteral("nombreRecibo")))
        if (l->isVisibleTo(w->window()))
            r << l->toolTip();
    return r;
}

// Returns the first visible card whose name label's tooltip equals nombre, or nullptr if there is
// none. Every card is assumed to hold a nombreRecibo label, because the lookup result is
// dereferenced without a check.
QWidget *tarjeta(QWidget *w, const QString &nombre)
{
    for (auto *t : w->findChildren<QWidget *>(QStringLiteral("tarjetaRecibo")))
        if (t->isVisibleTo(w->window()) && t->findChild<QLabel *>(QStringLiteral("nombreRecibo"))->toolTip() == nombre)
            return t;
    return nullptr;
}

// Returns the delete button of the first visible card, in findChildren order. Tests use it when
// two cards share one name and tarjeta could not tell them apart.
QAbstractButton *primerEliminar(QWidget *w)
{
    for (auto *t : w->findChildren<QWidget *>(QStringLiteral("tarjetaRecibo")))
        if (t->isVisibleTo(w->window()))
            return t->findChild<QAbstractButton *>(QStringLiteral("botonEliminarRecibo"));
    return nullptr;
}

// Opens a receipt by clicking its card at 30,30 in the card's own coordinates. If the card is
// missing, QVERIFY fails the test and returns from this helper.
void abrir(QWidget *w, const QString &nombre)
{
    QWidget *t = tarjeta(w, nombre);
    QVERIFY(t);
    QTest::mouseClick(t, Qt::LeftButton, {}, QPoint(30, 30));
}

// Opens the add sheet, then waits until the option button named opcion exists and clicks it. The
// sheet's options may not be there the moment the add button is clicked, so QTRY_VERIFY keeps
// retrying the lookup.
void sheet(QWidget *w, const char *opcion)
{
    hijo(w, QStringLiteral("botonAgregarRecibo"))->click();
    QAbstractButton *b = nullptr;
    QTRY_VERIFY((b = hijo(w, QString::fromLatin1(opcion))) != nullptr);
    b->click();
}

} // namespace

// Each test builds its own PantallaRecibos inside a Ventana. The only state shared with init is
// the fake platform and the stored transaction's id.
class PruebaPantallaRecibos : public QObject {
    Q_OBJECT

private:
    // Replaced in every init. Tests set what it returns (imagen, archivo, errorImagen,
    // abrirResultado) and read back what it was asked (fuentesPedidas, ultimoSoloPdf, abiertos).
    PlataformaFalsa *_plataforma = nullptr;
    qint64 _transaccion = 0;

private slots:
    // Order matters here: the environment is reset first, then the clock is set so every stored
    // stamp and month folder uses kAhora, and only then is the transaction saved.
    void init()
    {
        EntornoPrueba::reiniciar();
        Reloj::establecer(kAhora);
        _plataforma = PlataformaFalsa::instalar();
        // A January transaction: its receipts still go to the month of storing.
        _transaccion = guardar(nueva(QStringLiteral("2025-01-20"), QStringLiteral("Groceries"), 86.4, QStringLiteral("gasto"), cuenta(QStringLiteral("Checking")), kComida));
    }

    // With no receipts, the screen shows the empty title and hint, the transaction's description,
    // and the add button's tooltip.
    void vacio()
    {
        auto *p = new PantallaRecibos(_transaccion, QStringLiteral("Groceries"));
        Ventana v(p);
        QCOMPARE(p->findChild<QLabel *>(QStringLiteral("tituloVacio"))->text(), QStringLiteral("No receipts yet"));
        QCOMPARE(p->findChild<QLabel *>(QStringLiteral("mensajeVacio"))->text(), QStringLiteral("Tap + to attach a photo or PDF"));
        QCOMPARE(p->findChild<QLabel *>(QStringLiteral("descripcionTransaccion"))->text(), QStringLiteral("Groceries"));
        QCOMPARE(hijo(p, QStringLiteral("botonAgregarRecibo"))->toolTip(), QStringLiteral("Add receipt"));
    }

    void adjuntarImagenYPdf()
    {
        auto *p = new PantallaRecibos(_transaccion, QStringLiteral("Groceries"));
        Ventana v(p);
        // The camera option takes its result from _plataforma->imagen. The name Photo.JPG is not
        // kept: the stored name is built from kAhora.
        _plataforma->imagen = imagenElegida(QStringLiteral("Photo.JPG"));
        sheet(p, "opcionCamara");
        QTRY_COMPARE(p->recibos().size(), 1);
        QCOMPARE(_plataforma->fuentesPedidas.first(), FuenteImagen::camara);
        // Expected name, e.g. recibo_<kAhora in milliseconds>.jpg. The folder is March, the month
        // of storing, not January, the month of the transaction.
        const QString nombreImagen = QStringLiteral("recibo_%1.jpg").arg(kAhora.toMSecsSinceEpoch());
        QCOMPARE(p->recibos().first().nombreArchivo, nombreImagen);
        QCOMPARE(p->recibos().first().rutaArchivo, QStringLiteral("recibos/2025-03/") + nombreImagen);
        QCOMPARE(p->recibos().first().tipo, QStringLiteral("imagen"));

        // 1536 bytes is 1536 / 1024 = 1.5 KB, which is the "1.5 KB" expected in the detail line
        // below. The last argument tells the two picked files apart.
        _plataforma->archivo = archivoElegido(QStringLiteral("ticket.pdf"), QByteArray(1536, 'p'), QStringLiteral("uno"));
        sheet(p, "opcionPdf");
        QTRY_COMPARE(p->recibos().size(), 2);
        // The PDF option asked the platform for PDF files only.
        QVERIFY(_plataforma->ultimoSoloPdf);
        // Another "ticket.pdf" the same month gets a name of its own.
        _plataforma->archivo = archivoElegido(QStringLiteral("ticket.pdf"), QByteArray(900, 'q'), QStringLiteral("dos"));
        sheet(p, "opcionPdf");
        QTRY_COMPARE(p->recibos().size(), 3);
        QTRY_COMPARE(nombres(p).size(), 3);
        QVERIFY(nombres(p).contains(QStringLiteral("ticket.pdf")));
        QVERIFY(nombres(p).contains(QStringLiteral("ticket (1).pdf")));
        QStringList detalles;
        for (auto *l : p->findChildren<QLabel *>(QStringLiteral("detalleRecibo")))
            if (l->isVisibleTo(p->window()))
                detalles << l->text();
        // Sizes of 1024 bytes or more show in KB with one decimal. The 900-byte file stays below
        // that and shows in bytes. Both detail lines end with the storing date.
        QVERIFY(detalles.contains(QStringLiteral("1.5 KB · Mar 18, 2025")));
        QVERIFY(detalles.contains(QStringLiteral("900 B · Mar 18, 2025")));
        // The second ticket.pdf is stored on disk under its numbered name, not only listed under
        // it.
        QVERIFY(QFile::exists(AlmacenRecibos::rutaCompleta(QStringLiteral("recibos/2025-03/ticket (1).pdf"))));
    }

    void adjuntarFallido()
    {
        auto *p = new PantallaRecibos(_transaccion, QStringLiteral("Groceries"));
        Ventana v(p);
        // The camera fails with this platform message, which the screen shows after an "Error
        // saving: " prefix.
        _plataforma->errorImagen = QStringLiteral("No camera was found.");
        sheet(p, "opcionCamara");
        QTRY_COMPARE(aviso(p), QStringLiteral("Error saving: No camera was found."));
        _plataforma->errorImagen.reset();
        // The gallery returns a path to a file that does not exist. The resulting error text comes
        // from the failed copy, so the test checks only the prefix and that it differs from the
        // camera's message.
        _plataforma->imagen = QDir::homePath() + QStringLiteral("/gone.png");
        sheet(p, "opcionGaleria");
        QTRY_VERIFY(aviso(p).startsWith(QStringLiteral("Error saving: ")) && aviso(p) != QStringLiteral("Error saving: No camera was found."));
        // After both failures no receipt was added and the add button works again.
        QVERIFY(p->recibos().isEmpty());
        QVERIFY(hijo(p, QStringLiteral("botonAgregarRecibo"))->isEnabled());
    }

    void abrirImagenConZoomYDesplazamiento()
    {
        // A 3000x2000 picture, larger than the canvas, so that both the fit-to-window scale and
        // the pan limits apply.
        QImage grande(3000, 2000, QImage::Format_RGB32);
        grande.fill(Qt::white);
        const QString ruta = QDir::homePath() + QStringLiteral("/grande.png");
        grande.save(ruta);
        AlmacenRecibos().adjuntar(_transaccion, ruta, QStringLiteral("imagen"), QStringLiteral("grande.png"));
        auto *p = new PantallaRecibos(_transaccion, QStringLiteral("Groceries"));
        Ventana v(p);
        abrir(p, QStringLiteral("grande.png"));
        VistaImagenCompleta *vista = nullptr;
        // The view is pushed asynchronously onto the Ventana's stack, so the test waits until it
        // is in front.
        QTRY_VERIFY((vista = qobject_cast<VistaImagenCompleta *>(v.actual())) != nullptr);
        LienzoImagen *lienzo = vista->lienzo();
        QVERIFY(lienzo->cargada());
        QCOMPARE(vista->findChild<QLabel *>(QStringLiteral("tituloPagina"))->text(), QStringLiteral("grande.png"));
        QCOMPARE(lienzo->zoom(), 1.0);

        // Keys.
        QTest::keyClick(lienzo, Qt::Key_Plus);
        // One Plus step raises the zoom by more than 0.2 from 1.0.
        QVERIFY(lienzo->zoom() > 1.2);
        // Two Minus steps go below 1.0 and stop exactly at kZoomMinimo.
        QTest::keyClick(lienzo, Qt::Key_Minus);
        QTest::keyClick(lienzo, Qt::Key_Minus);
        QCOMPARE(lienzo->zoom(), LienzoImagen::kZoomMinimo);
        // The wheel, never past the limit.
        for (int i = 0; i < 40; ++i) {
            // A vertical angle delta of 120 is one wheel notch up, aimed at the canvas centre.
            // Forty notches are more than enough to reach the top.
            QWheelEvent rueda(QPointF(lienzo->width() / 2, lienzo->height() / 2), lienzo->mapToGlobal(QPointF(lienzo->width() / 2, lienzo->height() / 2)),
                              QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(lienzo, &rueda);
        }
        QCOMPARE(lienzo->zoom(), LienzoImagen::kZoomMaximo);
        // Dragging pans, and never past the picture's edge.
        const QPoint centro(lienzo->width() / 2, lienzo->height() / 2);
        QTest::mousePress(lienzo, Qt::LeftButton, {}, centro);
        QTest::mouseMove(lienzo, centro + QPoint(100, 0));
        QTest::mouseRelease(lienzo, Qt::LeftButton, {}, centro + QPoint(100, 0));
        // At maximum zoom a 100-pixel horizontal drag moves the offset by exactly 100, because
        // that is still within the edge.
        QCOMPARE(lienzo->desplazamiento().x(), 100.0);
        // A hundred drags of 300,300 push far beyond the picture, so the offset must end clamped.
        for (int i = 0; i < 100; ++i) {
            QTest::mousePress(lienzo, Qt::LeftButton, {}, centro);
            QTest::mouseMove(lienzo, centro + QPoint(300, 300));
            QTest::mouseRelease(lienzo, Qt::LeftButton, {}, centro + QPoint(300, 300));
        }
        // Width of the picture on screen at maximum zoom. The fit scale is the smaller of
        // width/3000 and height/2000. For a 400x600 canvas: fit = min(0.133, 0.3) = 0.133, so 400
        // px at zoom 1 and 400·Z at zoom Z.
        const qreal ancho = 3000 * std::min(qreal(lienzo->width()) / 3000, qreal(lienzo->height()) / 2000) * LienzoImagen::kZoomMaximo;
        // The horizontal offset may reach half the overflow, for example (400·Z − 400) / 2, so an
        // edge of the picture never pulls inside the canvas.
        QCOMPARE(lienzo->desplazamiento().x(), (ancho - lienzo->width()) / 2);
        // Key 0 restores zoom 1.0 and removes any pan.
        QTest::keyClick(lienzo, Qt::Key_0);
        QCOMPARE(lienzo->zoom(), 1.0);
        QCOMPARE(lienzo->desplazamiento(), QPointF());
        // Escape goes back.
        QTest::keyClick(lienzo, Qt::Key_Escape);
        QTRY_VERIFY(v.actual() == p);
    }

    void imagenIlegible()
    {
        // A file named .png whose bytes are plain text. The full-screen view still opens, but its
        // canvas reports the picture as not loaded.
        const QString ruta = archivoElegido(QStringLiteral("rota.png"), "not a picture");
        AlmacenRecibos().adjuntar(_transaccion, ruta, QStringLiteral("imagen"), QStringLiteral("rota.png"));
        auto *p = new PantallaRecibos(_transaccion, QStringLiteral("Groceries"));
        Ventana v(p);
        abrir(p, QStringLiteral("rota.png"));
        VistaImagenCompleta *vista = nullptr;
        QTRY_VERIFY((vista = qobject_cast<VistaImagenCompleta *>(v.actual())) != nullptr);
        QVERIFY(!vista->lienzo()->cargada());
    }

    void abrirPdfConLaAplicacion()
    {
        AlmacenRecibos().adjuntar(_transaccion, archivoElegido(QStringLiteral("bill.pdf"), "%PDF"), QStringLiteral("pdf"), QStringLiteral("bill.pdf"));
        auto *p = new PantallaRecibos(_transaccion, QStringLiteral("Groceries"));
        Ventana v(p);
        abrir(p, QStringLiteral("bill.pdf"));
        // A PDF receipt is not shown inside the app: its full stored path is handed to the
        // platform to open.
        QTRY_COMPARE(_plataforma->abiertos, QStringList{AlmacenRecibos::rutaCompleta(QStringLiteral("recibos/2025-03/bill.pdf"))});
        QVERIFY(aviso(p).isEmpty());
        // The platform could not open it.
        _plataforma->abrirResultado = false;
        abrir(p, QStringLiteral("bill.pdf"));
        QTRY_COMPARE(aviso(p), QStringLiteral("Could not open file"));
    }

    void archivoBorradoFuera()
    {
        const Recibo r = AlmacenRecibos().adjuntar(_transaccion, archivoElegido(QStringLiteral("bill.pdf"), "%PDF"), QStringLiteral("pdf"), QStringLiteral("bill.pdf"));
        // The stored file is removed from disk while its database row remains.
        QVERIFY(QFile::remove(AlmacenRecibos::rutaCompleta(r.rutaArchivo)));
        auto *p = new PantallaRecibos(_transaccion, QStringLiteral("Groceries"));
        Ventana v(p);
        // The row stays; opening it says so; deleting it is no error.
        QCOMPARE(nombres(p), QStringList{QStringLiteral("bill.pdf")});
        abrir(p, QStringLiteral("bill.pdf"));
        QTRY_COMPARE(aviso(p), QStringLiteral("Could not open file"));
        // Because the file is gone, the platform was never asked to open anything.
        QVERIFY(_plataforma->abiertos.isEmpty());
        // The error message is hidden so that the later check for an empty message means the
        // delete itself raised none.
        Aviso::actual(p)->hide();
        // The answer is set before the click, so the confirmation dialog the click raises is
        // answered with its delete button.
        responder("botonEliminar");
        tarjeta(p, QStringLiteral("bill.pdf"))->findChild<QAbstractButton *>(QStringLiteral("botonEliminarRecibo"))->click();
        QTRY_VERIFY(p->recibos().isEmpty());
        QVERIFY(aviso(p).isEmpty());
        QCOMPARE(contar(QStringLiteral("recibos")), 0);
    }

    void eliminarConConfirmacion()
    {
        const Recibo r = AlmacenRecibos().adjuntar(_transaccion, archivoElegido(QStringLiteral("bill.pdf"), "%PDF"), QStringLiteral("pdf"), QStringLiteral("bill.pdf"));
        const QString ruta = AlmacenRecibos::rutaCompleta(r.rutaArchivo);
        auto *p = new PantallaRecibos(_transaccion, QStringLiteral("Groceries"));
        Ventana v(p);
        // First the confirmation is cancelled. The returned record keeps what the dialog showed,
        // so its title and message can be checked.
        const auto visto = responder("botonCancelar");
        tarjeta(p, QStringLiteral("bill.pdf"))->findChild<QAbstractButton *>(QStringLiteral("botonEliminarRecibo"))->click();
        QVERIFY(visto->mostrado);
        QCOMPARE(visto->texto("tituloDialogo"), QStringLiteral("Delete Receipt"));
        QCOMPARE(visto->texto("mensajeDialogo"), QStringLiteral("Delete \"bill.pdf\"? This cannot be undone."));
        // After Cancel, both the row and the file are still there.
        QCOMPARE(contar(QStringLiteral("recibos")), 1);
        QVERIFY(QFile::exists(ruta));

        responder("botonEliminar");
        tarjeta(p, QStringLiteral("bill.pdf"))->findChild<QAbstractButton *>(QStringLiteral("botonEliminarRecibo"))->click();
        QTRY_COMPARE(contar(QStringLiteral("recibos")), 0);
        QVERIFY(!QFile::exists(ruta));
        // Removing the last receipt brings back the empty state.
        QTRY_COMPARE(p->findChild<QLabel *>(QStringLiteral("tituloVacio")) != nullptr, true);
    }

    // Older databases may hold two rows naming one file: deleting one keeps it.
    void archivoCompartidoNoSeBorra()
    {
        const Recibo r = AlmacenRecibos().adjuntar(_transaccion, archivoElegido(QStringLiteral("bill.pdf"), "%PDF"), QStringLiteral("pdf"), QStringLiteral("bill.pdf"));
        // A copy of the row with no id, so the repository inserts a second row pointing at the
        // same stored file.
        Recibo gemelo = r;
        gemelo.id.reset();
        gemelo.creadoEn = QStringLiteral("2025-03-18T11:00:00.000");
        ReciboRepositorio().crear(gemelo);
        const QString ruta = AlmacenRecibos::rutaCompleta(r.rutaArchivo);
        auto *p = new PantallaRecibos(_transaccion, QStringLiteral("Groceries"));
        Ventana v(p);
        QCOMPARE(nombres(p).size(), 2);
        responder("botonEliminar");
        // With two rows naming one file, deleting one row leaves the file in place for the other.
        primerEliminar(p)->click();
        QTRY_COMPARE(contar(QStringLiteral("recibos")), 1);
        QVERIFY(QFile::exists(ruta));
        QTRY_COMPARE(nombres(p).size(), 1);
        responder("botonEliminar");
        // Deleting the last row that names the file also removes the file.
        primerEliminar(p)->click();
        QTRY_COMPARE(contar(QStringLiteral("recibos")), 0);
        QVERIFY(!QFile::exists(ruta));
    }
};

ORDAVI_TEST_MAIN(PruebaPantallaRecibos)
#include "test_pantalla_recibos.moc"
