/*
 * Runs the whole reading path, from image or file through the OCR engine to the extracted fields,
 * on generated receipts, saved photos, files that must be refused and images that are not
 * receipts. The corpus slot draws each case, damages it with its own seed, reads it through
 * leerImagen, and holds each field's hit rate to a floor while counting wrong answers that were
 * marked trustworthy. The file-based slots write or locate files and go through leerRecibo,
 * checking the ErrorLectura returned, that a refused file leaves the data empty, and that huge
 * photos and long PDFs are cut down before reading. initTestCase runs first and checks that the
 * engine is ready, which every other slot needs.
 */
#include "comun/entorno_prueba.h"
#include "comun/generador_recibos.h"
#include "recibos/motor_ocr.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

using recibos::ErrorLectura;

// Registration lets ErrorLectura serve as a data column and a QFETCH type in archivosRechazados.
Q_DECLARE_METATYPE(recibos::ErrorLectura)

namespace {

// The share of the project's receipts each field must read right: at most
// two misses in twelve (the Debug and Release builds of the engine's input
// differ by a receipt). The corpus is drawn with damage a phone photo
// brings; a field read wrong but marked trustworthy is counted apart, since
// the form would fill it in.
constexpr double kPisoTotal = 0.80;
constexpr double kPisoFecha = 0.80;
constexpr double kPisoComercio = 0.80;
// Summed over all three fields of all receipts, so one wrong field marked trustworthy is tolerated
// and a second fails the test.
constexpr int kFiablesErroneosMaximos = 1;

QString plegado(const QString &t)
{
    // Case-folds and collapses runs of whitespace, so a merchant read as "JOE'S  DINER" matches
    // "Joe's Diner"; accents are kept, so "Panaderia" does not match "Panadería".
    return t.toCaseFolded().simplified();
}

bool escribir(const QString &ruta, const QByteArray &bytes)
{
    QFile f(ruta);
    // True only if the file opened and every byte went in; an empty array writes 0 of 0 bytes and
    // still leaves a zero-length file, which the "zero bytes" row relies on.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace

class TestLecturaRecibos : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Every later slot reads through this engine, so a missing installation fails here with a
        // clear message rather than as misreads.
        QVERIFY2(recibos::motorDelHilo().listo(), "Tesseract with eng+spa data must be installed (scripts/setup)");
    }

    // Every receipt of the corpus through the engine and the extraction.
    void corpus()
    {
        const QList<generador_recibos::CasoRecibo> casos = generador_recibos::casos();
        int totales = 0;
        int fechas = 0;
        int comercios = 0;
        int fiablesErroneos = 0;
        // Seeds start at 1 and rise by one per case, so each case gets its own seed, the same one
        // on every run.
        quint32 semilla = 1;
        for (const generador_recibos::CasoRecibo &caso : casos) {
            const QImage imagen =
                generador_recibos::degradar(generador_recibos::dibujar(caso), caso.degradaciones, semilla++);
            const recibos::ResultadoLectura r = recibos::leerImagen(imagen, generador_recibos::hoy());
            QVERIFY2(!r.error, qPrintable(caso.nombre));
            const auto &d = r.datos;
            // An empty optional never equals a value, so a field not read at all counts as a miss.
            const bool total = d.totalCentavos.valor == caso.total();
            const bool fecha = d.fecha.valor == caso.fecha;
            const bool comercio = plegado(d.comercio.valor.value_or(QString())) == plegado(caso.comercio);
            // A bool adds as 0 or 1, so each counter ends as the number of receipts where that
            // field was right.
            totales += total;
            fechas += fecha;
            comercios += comercio;
            // One receipt can add up to three here, one for each field read wrong yet marked
            // fiable.
            fiablesErroneos += (!total && d.totalCentavos.fiable()) + (!fecha && d.fecha.fiable())
                + (!comercio && d.comercio.fiable());
            // Each miss is logged with the read and expected values and the full recognised text,
            // to show what the engine saw.
            if (!total || !fecha || !comercio)
                qInfo().noquote() << caso.nombre << "| total" << d.totalCentavos.valor.value_or(-1) << "expected"
                                  << caso.total() << "| date" << d.fecha.valor.value_or(QDate()) << "expected"
                                  << caso.fecha << "| merchant" << d.comercio.valor.value_or(QString()) << "expected"
                                  << caso.comercio << "\n"
                                  << r.texto.texto();
        }
        // n is a double, so the ratios below divide in floating point instead of truncating to 0
        // or 1.
        const double n = casos.size();
        qInfo("Receipts read right: total %d/%d, date %d/%d, merchant %d/%d", totales, int(n), fechas, int(n),
              comercios, int(n));
        QVERIFY(totales / n >= kPisoTotal);
        QVERIFY(fechas / n >= kPisoFecha);
        QVERIFY(comercios / n >= kPisoComercio);
        QVERIFY(fiablesErroneos <= kFiablesErroneosMaximos);
    }

    // A handful of the corpus kept as files (drawn at 200 dpi, degraded, saved
    // as JPEG at quality 60): read from disk as a user's photo is, through
    // the decoder, its EXIF turn and the whole reading.
    void recibosGuardados_data()
    {
        QTest::addColumn<QString>("archivo");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<QDate>("fecha");
        QTest::addColumn<QString>("comercio");
        QTest::newRow("es 58 mm, TOTAL A PAGAR, turned") << QStringLiteral("panaderia_58mm_girado.jpg") << qint64(605) << QDate(2025, 5, 3)
                                                         << QStringLiteral("Panadería La Espiga");
        QTest::newRow("es 80 mm, thousands, long date, specks") << QStringLiteral("ferreteria_80mm_miles_manchas.jpg") << qint64(157832)
                                                                << QDate(2025, 3, 14) << QStringLiteral("Ferretería Núñez");
        QTest::newRow("en 80 mm, tip, month name, blurred") << QStringLiteral("diner_80mm_propina_borroso.jpg") << qint64(2882)
                                                            << QDate(2025, 6, 2) << QStringLiteral("Joe's Diner");
        QTest::newRow("en 58 mm, ISO date, amount due, turned") << QStringLiteral("market_58mm_iso_girado.jpg") << qint64(1875)
                                                                << QDate(2025, 4, 22) << QStringLiteral("Green Leaf Market");
    }

    void recibosGuardados()
    {
        QFETCH(QString, archivo);
        QFETCH(qint64, total);
        QFETCH(QDate, fecha);
        QFETCH(QString, comercio);
        // ORDAVI_FIXTURES has to expand to a string literal for this join of adjacent literals to
        // compile.
        const QString ruta = QStringLiteral(ORDAVI_FIXTURES "/recibos/") + archivo;
        // Failing with the path names the missing fixture instead of surfacing later as a read
        // error.
        QVERIFY2(QFileInfo::exists(ruta), qPrintable(ruta));
        const recibos::ResultadoLectura r = recibos::leerRecibo(ruta, generador_recibos::hoy());
        QVERIFY(!r.error);
        // Comparing against an optional that holds the value makes an empty result fail as a
        // mismatch.
        QCOMPARE(r.datos.totalCentavos.valor, std::optional<qint64>(total));
        QCOMPARE(r.datos.fecha.valor, std::optional<QDate>(fecha));
        QCOMPARE(plegado(r.datos.comercio.valor.value_or(QString())), plegado(comercio));
    }

    // Files that are not a picture to read are refused with their reason,
    // never a crash and never an empty reading taken for a receipt.
    void archivosRechazados_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<ErrorLectura>("error");
        // The explicit length of 20 keeps the zero bytes inside the literal, which would otherwise
        // end the C string early; 3000 repeated bytes follow, and the row expects ilegible, not
        // vacio.
        QByteArray jpegRoto("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 20);
        jpegRoto += QByteArray(3000, '\x5A');
        QTest::newRow("zero bytes") << QStringLiteral("vacio.jpg") << QByteArray() << ErrorLectura::vacio;
        QTest::newRow("damaged JPEG") << QStringLiteral("roto.jpg") << jpegRoto << ErrorLectura::ilegible;
        // The extension says PNG but the content is plain text, so the file name alone must not
        // decide the outcome.
        QTest::newRow("text named as a picture") << QStringLiteral("nota.png") << QByteArray("just some notes\n")
                                                  << ErrorLectura::ilegible;
        QTest::newRow("damaged PDF") << QStringLiteral("roto.pdf") << QByteArray("%PDF-1.4\n1 0 obj <<< garbage\n")
                                     << ErrorLectura::ilegible;
        // A header that promises 900 megapixels is refused before any decoding.
        QTest::newRow("a picture past any photo") << QStringLiteral("enorme.pgm")
                                                  << QByteArray("P5\n30000 30000\n255\n") + QByteArray(64, '\0')
                                                  << ErrorLectura::demasiadoGrande;
    }

    void archivosRechazados()
    {
        QFETCH(QString, nombre);
        QFETCH(QByteArray, bytes);
        QFETCH(ErrorLectura, error);
        // The temporary directory, and the file written into it, are removed when dir goes out of
        // scope at the end of each row.
        QTemporaryDir dir;
        const QString ruta = dir.filePath(nombre);
        QVERIFY(escribir(ruta, bytes));
        const recibos::ResultadoLectura r = recibos::leerRecibo(ruta, generador_recibos::hoy());
        QCOMPARE(r.error, std::optional<ErrorLectura>(error));
        // Besides the error, no field may be filled from a refused file, and every refusal must
        // have a message to show.
        QVERIFY(r.datos.vacio());
        QVERIFY(!recibos::mensaje(error).isEmpty());
    }

    void archivoInexistente()
    {
        QTemporaryDir dir;
        // Nothing is ever written into the fresh temporary directory, so the path cannot exist and
        // the result must be noExiste.
        const recibos::ResultadoLectura r = recibos::leerRecibo(dir.filePath(QStringLiteral("nada.jpg")), generador_recibos::hoy());
        QCOMPARE(r.error, std::optional<ErrorLectura>(ErrorLectura::noExiste));
    }

    // A 40-megapixel photo is decoded at a readable size, not at its own,
    // and its receipt is still read.
    void fotoDeCuarentaMegapixeles()
    {
        const generador_recibos::CasoRecibo caso = generador_recibos::casos().first();
        // 7300 × 5480 is 40,004,000 pixels, one byte each in Grayscale8, filled with mid-grey 180
        // as a backdrop.
        QImage foto(7300, 5480, QImage::Format_Grayscale8);
        foto.fill(180);
        {
            // The painter lives in its own block so it has finished with foto before foto.save
            // runs.
            QPainter p(&foto);
            const QImage recibo = generador_recibos::dibujar(caso, 600);
            // Centres the receipt: each offset is half the difference between the photo's and the
            // receipt's size.
            p.drawImage((foto.width() - recibo.width()) / 2, (foto.height() - recibo.height()) / 2, recibo);
        }
        QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("foto.jpg"));
        QVERIFY(foto.save(ruta, "JPG", 85));
        // Releases the full-size pixels before loading, so the reads below do not hold them at the
        // same time.
        foto = QImage();

        const recibos::ImagenRecibo cargada = recibos::cargarImagen(ruta);
        QVERIFY(!cargada.error);
        // The loaded image must fit within kPixelesLectura yet stay wider than 3000 px: reduced,
        // but not shrunk past reading.
        QVERIFY(qint64(cargada.imagen.width()) * cargada.imagen.height() <= recibos::kPixelesLectura);
        QVERIFY(cargada.imagen.width() > 3000);
        // The file is read again through leerRecibo, and the total must still match the drawn
        // case.
        const recibos::ResultadoLectura r = recibos::leerRecibo(ruta, generador_recibos::hoy());
        QVERIFY(!r.error);
        QCOMPARE(r.datos.totalCentavos.valor.value_or(-1), caso.total());
    }

    // Only the first page of a long PDF is drawn and read.
    void pdfDeTrescientasPaginas()
    {
        const QList<generador_recibos::CasoRecibo> casos = generador_recibos::casos();
        const generador_recibos::CasoRecibo &primero = casos.first();
        // A second case, drawn only on page two, so the expected values come from the first case
        // alone.
        const generador_recibos::CasoRecibo &otro = casos.at(3);
        QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("recibo.pdf"));
        {
            QPdfWriter pdf(ruta);
            pdf.setResolution(300);
            // 80 × 300 mm pages with no margins at 300 dpi, so each drawn receipt starts at the
            // page's top left corner.
            pdf.setPageSize(QPageSize(QSizeF(80, 300), QPageSize::Millimeter));
            pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
            QPainter p(&pdf);
            p.drawImage(0, 0, generador_recibos::dibujar(primero));
            const QImage segunda = generador_recibos::dibujar(otro);
            // 299 newPage calls after the first page make 300 pages; only page two gets a drawing
            // and the rest stay blank.
            for (int i = 1; i < 300; ++i) {
                QVERIFY(pdf.newPage());
                if (i == 1)
                    p.drawImage(0, 0, segunda);
            }
        }
        // The writer and painter were destroyed at the end of the block above, which finishes the
        // file before it is read.
        const recibos::ResultadoLectura r = recibos::leerRecibo(ruta, generador_recibos::hoy());
        QVERIFY(!r.error);
        QCOMPARE(r.datos.totalCentavos.valor.value_or(-1), primero.total());
        QCOMPARE(r.datos.fecha.valor.value_or(QDate()), primero.fecha);
    }

    // A picture of something else reads as nothing, without an error.
    void imagenQueNoEsRecibo_data()
    {
        QTest::addColumn<QImage>("imagen");
        // Three images with no receipt: a sky gradient with a sun and green ground, a page of
        // wrapped prose, and plain white paper.
        QImage paisaje(1200, 800, QImage::Format_RGB32);
        {
            QPainter p(&paisaje);
            QLinearGradient cielo(0, 0, 0, 800);
            cielo.setColorAt(0, QColor(90, 150, 230));
            cielo.setColorAt(1, QColor(250, 220, 160));
            p.fillRect(paisaje.rect(), cielo);
            p.setBrush(QColor(250, 240, 120));
            p.drawEllipse(QPoint(900, 200), 90, 90);
            p.setBrush(QColor(40, 110, 50));
            p.drawRect(0, 600, 1200, 200);
        }
        QImage texto(1200, 600, QImage::Format_RGB32);
        texto.fill(Qt::white);
        {
            QPainter p(&texto);
            // The prose gives the engine real words to find, so an empty result has to come from
            // nothing in them being a receipt field.
            QFont f(QStringLiteral("DejaVu Serif"));
            f.setPixelSize(36);
            p.setFont(f);
            p.drawText(texto.rect().adjusted(40, 40, -40, -40), Qt::TextWordWrap,
                       QStringLiteral("The quick brown fox jumps over the lazy dog while the river runs to the sea."));
        }
        QImage blanca(800, 1200, QImage::Format_RGB32);
        blanca.fill(Qt::white);
        QTest::newRow("landscape") << paisaje;
        QTest::newRow("a page of prose") << texto;
        QTest::newRow("blank paper") << blanca;
    }

    void imagenQueNoEsRecibo()
    {
        QFETCH(QImage, imagen);
        const recibos::ResultadoLectura r = recibos::leerImagen(imagen, generador_recibos::hoy());
        QVERIFY(!r.error);
        QVERIFY(r.datos.vacio());
    }

    void cancelada()
    {
        const QImage recibo = generador_recibos::dibujar(generador_recibos::casos().first());
        // The flag is set before any call, so both the engine on its own and the full reading must
        // stop.
        std::atomic_bool cancelar = true;
        // Called directly, the engine returns no value when cancelled; through leerImagen the same
        // flag must come out as ErrorLectura::cancelado.
        QVERIFY(!recibos::motorDelHilo().leer(recibos::prepararImagen(recibo), &cancelar).has_value());
        const recibos::ResultadoLectura r = recibos::leerImagen(recibo, generador_recibos::hoy(), &cancelar);
        QCOMPARE(r.error, std::optional<ErrorLectura>(ErrorLectura::cancelado));
        // The same engine reads the next receipt as if nothing had happened.
        cancelar = false;
        const recibos::ResultadoLectura despues = recibos::leerImagen(recibo, generador_recibos::hoy(), &cancelar);
        QVERIFY(!despues.error);
        QCOMPARE(despues.datos.totalCentavos.valor.value_or(-1), generador_recibos::casos().first().total());
    }
};

ORDAVI_TEST_MAIN(TestLecturaRecibos)
#include "test_lectura_recibos.moc"
