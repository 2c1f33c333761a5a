/*
 * Checks Exportador's CSV and PDF output and the files it writes. The generators (generarCsv,
 * generarPdf, generarTextoPdf, generarTablaPdf/Csv, _escaparCsv, _slugMes) are compared byte for
 * byte, or through text pulled back out of the PDF. The exportar* methods are checked for the path
 * they return, the permissions of the per-user folder and how they treat links. init runs before
 * every test: it resets the environment and points TMPDIR at a fresh directory, so the export
 * folder resolves to TMPDIR/ordavi-<uid> inside it. PDF checks rely on external text and image
 * tools and skip when those are absent.
 */
#include "comun/entorno_prueba.h"
#include "comun/lectura_exportacion.h"
#include "database/errores.h"
#include "utilidades/exportador.h"
#include "utilidades/reloj.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <sys/stat.h>
#include <unistd.h>

// Registers Transaccion as a metatype so a QTest data column in filaCsv_data can carry a whole
// transaction.
Q_DECLARE_METATYPE(Transaccion)

namespace {

// Fills only the fields the exporters read; categoria and destino default to empty, and creadoEn
// is fixed, so equal arguments always give equal transactions.
Transaccion tx(const QString &fecha, const QString &descripcion, double monto, const QString &tipo, qint64 cuenta,
               std::optional<qint64> categoria = std::nullopt, std::optional<qint64> destino = std::nullopt)
{
    Transaccion t;
    t.fecha = fecha;
    t.descripcion = descripcion;
    t.monto = monto;
    t.tipo = tipo;
    t.cuentaId = cuenta;
    t.categoriaId = categoria;
    t.cuentaDestinoId = destino;
    t.creadoEn = QStringLiteral("2025-03-01T09:00:00.000");
    return t;
}

// Column titles for generarCsv; filaCsv expects them back as the first line, joined by commas with
// no quoting.
const QStringList kEncabezados{QStringLiteral("Date"), QStringLiteral("Description"), QStringLiteral("Account"),
                               QStringLiteral("Category"), QStringLiteral("Amount"), QStringLiteral("Type")};
// Ids missing from this map (77, 98, 99) drive the unknown-account cases: a transfer destination
// prints as "?" and an unknown source account as an empty field.
const Exportador::Nombres kCuentas{{1, QStringLiteral("Checking")}, {2, QStringLiteral("Wallet")}, {3, QStringLiteral("Visa")}};
// Category ids not listed here, such as 98, leave the Category column empty.
const Exportador::Nombres kCategorias{{10, QStringLiteral("Food")}, {11, QStringLiteral("Salary")}};

// Keys the PDF report looks up for its captions; the tests then search the extracted text for
// these English values, such as "Income" and "Net".
Exportador::Etiquetas etiquetas()
{
    return {{QStringLiteral("date"), QStringLiteral("Date")},         {QStringLiteral("description"), QStringLiteral("Description")},
            {QStringLiteral("account"), QStringLiteral("Account")},   {QStringLiteral("category"), QStringLiteral("Category")},
            {QStringLiteral("amount"), QStringLiteral("Amount")},     {QStringLiteral("income"), QStringLiteral("Income")},
            {QStringLiteral("expenses"), QStringLiteral("Expenses")}, {QStringLiteral("net"), QStringLiteral("Net")},
            {QStringLiteral("transactions"), QStringLiteral("Transactions")}};
}

// The pages of a PDF as text, or a skip when the extractor is missing.
QStringList paginasDe(const QByteArray &pdf, bool *hay)
{
    // An empty optional means the extractor was not found; *hay passes that to the PAGINAS macro,
    // which skips the test instead of failing it.
    const std::optional<QStringList> paginas = lectura_exportacion::paginasPdf(pdf);
    *hay = paginas.has_value();
    return paginas.value_or(QStringList{});
}

// The first page drawn as a picture at 72 dpi, or a null image when the
// renderer (poppler's pdftoppm) is missing.
QImage primeraPagina(const QByteArray &pdf, bool *hay)
{
    *hay = !QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty();
    if (!*hay)
        return {};
    // The PDF goes in on standard input, and the PNG of page 1 only (-f 1 -l 1) is read back from
    // standard output.
    QProcess proceso;
    proceso.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"), QStringLiteral("-f"),
                                               QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-singlefile"),
                                               QStringLiteral("-")});
    proceso.write(pdf);
    // Closing the write channel ends the input; without it the renderer would keep waiting for
    // data until waitForFinished gave up after 60 seconds.
    proceso.closeWriteChannel();
    // A timeout or a nonzero exit yields a null image, which pdfDibujaLosEmoji rejects with
    // isNull.
    if (!proceso.waitForFinished(60000) || proceso.exitCode() != 0)
        return {};
    return QImage::fromData(proceso.readAllStandardOutput(), "PNG");
}

// Pixels of the warm colours of the pizza and party-popper emoji: orange to
// yellow, well saturated. Nothing else on an export page has that hue (the
// brand is green, expenses red, the rest grey).
int pixelesCalidos(const QImage &imagen)
{
    // Counts pixels with hue from 20° to 65°, saturation above 0.45 and value above 0.5. Pure
    // orange (255,165,0) has hue 165/255·60 ≈ 39°, saturation 1 and value 1, so it counts. Greys
    // have hsvHueF −1, giving −360, so they never count.
    int n = 0;
    for (int y = 0; y < imagen.height(); ++y)
        for (int x = 0; x < imagen.width(); ++x) {
            const QColor c = imagen.pixelColor(x, y);
            if (c.hsvSaturationF() > 0.45 && c.valueF() > 0.5 && c.hsvHueF() * 360 >= 20 && c.hsvHueF() * 360 <= 65)
                ++n;
        }
    return n;
}

// This is a macro rather than a function because QSKIP must return from the test slot itself. It
// declares hayExtractor, so it can appear only once per scope.
#define PAGINAS(variable, pdf)                                                 \
    bool hayExtractor = false;                                                 \
    const QStringList variable = paginasDe(pdf, &hayExtractor);               \
    if (!hayExtractor)                                                         \
        QSKIP("pdftotext (poppler-utils) is not installed");

// lstat reports a symlink's own mode (S_IFLNK) instead of its target's. A missing path returns 0,
// which makes both S_ISDIR and S_ISREG false.
mode_t modo(const QString &ruta)
{
    struct stat info {};
    if (::lstat(QFile::encodeName(ruta).constData(), &info) != 0)
        return 0;
    return info.st_mode;
}

} // namespace

class PruebaExportador : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls init before each test function, so no test sees files, environment or clock
    // settings left by another.
    void init()
    {
        EntornoPrueba::reiniciar();
        // Each test gets its own temporary folder.
        _tmp.reset();
        _tmp = std::make_unique<QTemporaryDir>(QDir::homePath() + QStringLiteral("/tmp-XXXXXX"));
        // TMPDIR is set before any exporter call; the tests rebuild the expected folder as this
        // path plus "/ordavi-" and the user id.
        qputenv("TMPDIR", _tmp->path().toUtf8());
    }

    // Quoting applies only for a comma, quote, LF or CR, and inner quotes are doubled. A lone "
    // becomes four quotes: opening, doubled inner, closing. A semicolon stays bare, and an empty
    // string stays empty.
    void escaparCsv_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("plain") << QStringLiteral("Lunch") << QStringLiteral("Lunch");
        QTest::newRow("comma and quotes") << QStringLiteral("Café, pan y \"leche\"") << QStringLiteral("\"Café, pan y \"\"leche\"\"\"");
        QTest::newRow("line feed") << QStringLiteral("two\nlines") << QStringLiteral("\"two\nlines\"");
        QTest::newRow("carriage return") << QStringLiteral("a\rb") << QStringLiteral("\"a\rb\"");
        QTest::newRow("only a quote") << QStringLiteral("\"") << QStringLiteral("\"\"\"\"");
        QTest::newRow("semicolon stays") << QStringLiteral("a;b") << QStringLiteral("a;b");
        QTest::newRow("empty") << QString() << QString();
    }

    void escaparCsv()
    {
        QFETCH(QString, texto);
        QFETCH(QString, esperado);
        QCOMPARE(Exportador::_escaparCsv(texto), esperado);
    }

    // Each row checks one field rule. An expense is negated with two decimals (80 → -80.00), and
    // income has no thousands separator (1234.5 → 1234.50). A transfer keeps a positive amount, an
    // empty category and "source → destination". Unknown ids give "?" or empty fields, and 19.999
    // rounds to 20.00.
    void filaCsv_data()
    {
        QTest::addColumn<Transaccion>("transaccion");
        QTest::addColumn<QString>("linea");
        QTest::newRow("expense with category") << tx(QStringLiteral("2025-03-02"), QStringLiteral("Groceries"), 80, QStringLiteral("gasto"), 1, 10)
                                               << QStringLiteral("2025-03-02,Groceries,Checking,Food,-80.00,gasto");
        QTest::newRow("income, no thousands separator") << tx(QStringLiteral("2025-03-01"), QStringLiteral("Salary"), 1234.5, QStringLiteral("ingreso"), 2, 11)
                                                        << QStringLiteral("2025-03-01,Salary,Wallet,Salary,1234.50,ingreso");
        QTest::newRow("transfer names both accounts") << tx(QStringLiteral("2025-03-03"), QStringLiteral("Savings"), 50, QStringLiteral("transferencia"), 1, std::nullopt, 3)
                                                      << QStringLiteral("2025-03-03,Savings,Checking \u2192 Visa,,50.00,transferencia");
        QTest::newRow("transfer to an unknown account") << tx(QStringLiteral("2025-03-03"), QStringLiteral("Gone"), 5, QStringLiteral("transferencia"), 1, std::nullopt, 77)
                                                        << QStringLiteral("2025-03-03,Gone,Checking \u2192 ?,,5.00,transferencia");
        QTest::newRow("escaped description") << tx(QStringLiteral("2025-03-04"), QStringLiteral("Café, pan y \"leche\""), 4.25, QStringLiteral("gasto"), 1, 10)
                                             << QStringLiteral("2025-03-04,\"Café, pan y \"\"leche\"\"\",Checking,Food,-4.25,gasto");
        QTest::newRow("unknown account and category") << tx(QStringLiteral("2025-03-05"), QStringLiteral("Lost"), 0.1, QStringLiteral("gasto"), 99, 98)
                                                      << QStringLiteral("2025-03-05,Lost,,,-0.10,gasto");
        QTest::newRow("cents rounded to two decimals") << tx(QStringLiteral("2025-03-06"), QStringLiteral("Odd"), 19.999, QStringLiteral("ingreso"), 1)
                                                       << QStringLiteral("2025-03-06,Odd,Checking,,20.00,ingreso");
    }

    void filaCsv()
    {
        QFETCH(Transaccion, transaccion);
        QFETCH(QString, linea);
        // Comparing the whole output, not just the row, also pins the header line and the final
        // newline.
        const QString csv = QString::fromUtf8(Exportador::generarCsv(kEncabezados, kCategorias, kCuentas, {transaccion}));
        QCOMPARE(csv, QStringLiteral("Date,Description,Account,Category,Amount,Type\n") + linea + QLatin1Char('\n'));
    }

    // Accented headers must come out as UTF-8 with no EF BB BF mark at the start, and rows keep
    // the order given even though the later date comes first.
    void csvCompletoEnUtf8SinBom()
    {
        const QStringList encabezados{QStringLiteral("Fecha"), QStringLiteral("Descripción"), QStringLiteral("Cuenta"),
                                      QStringLiteral("Categoría"), QStringLiteral("Monto"), QStringLiteral("Tipo")};
        const QByteArray csv = Exportador::generarCsv(encabezados, kCategorias, kCuentas,
                                                      {tx(QStringLiteral("2025-03-02"), QStringLiteral("Pan"), 3, QStringLiteral("gasto"), 1, 10),
                                                       tx(QStringLiteral("2025-03-01"), QStringLiteral("Sueldo"), 900, QStringLiteral("ingreso"), 1, 11)});
        QVERIFY(!csv.startsWith("\xEF\xBB\xBF"));
        QCOMPARE(csv, QStringLiteral("Fecha,Descripción,Cuenta,Categoría,Monto,Tipo\n"
                                     "2025-03-02,Pan,Checking,Food,-3.00,gasto\n"
                                     "2025-03-01,Sueldo,Checking,Salary,900.00,ingreso\n").toUtf8());
    }

    void csvSinTransaccionesSoloEncabezado()
    {
        // Empty maps and no rows still produce the header line with its newline.
        QCOMPARE(Exportador::generarCsv(kEncabezados, {}, {}, {}), QByteArray("Date,Description,Account,Category,Amount,Type\n"));
    }

    // Lowercases, turns a plain space into an underscore and drops everything else shown here:
    // accented letters, dots, slashes and tabs. That is why "../etc/passwd" ends as a bare
    // "etcpasswd".
    void slugMes_data()
    {
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("slug");
        QTest::newRow("spanish month") << QStringLiteral("Marzo 2025") << QStringLiteral("marzo_2025");
        QTest::newRow("two words") << QStringLiteral("Smart summary") << QStringLiteral("smart_summary");
        QTest::newRow("accent removed") << QStringLiteral("Línea") << QStringLiteral("lnea");
        QTest::newRow("path characters removed") << QStringLiteral("../etc/passwd") << QStringLiteral("etcpasswd");
        QTest::newRow("tab is not a space") << QStringLiteral("a\tb") << QStringLiteral("ab");
    }

    void slugMes()
    {
        QFETCH(QString, titulo);
        QFETCH(QString, slug);
        QCOMPARE(Exportador::_slugMes(titulo), slug);
    }

    void exportarCsvEscribeEnCarpetaPrivadaYSobrescribe()
    {
        const QList<Transaccion> una{tx(QStringLiteral("2025-03-02"), QStringLiteral("Pan"), 3, QStringLiteral("gasto"), 1, 10)};
        // The returned path is ordavi_ plus the slug of the title, inside the per-user folder.
        const QString ruta = Exportador::exportarCsv(kEncabezados, kCategorias, kCuentas, QStringLiteral("Marzo 2025"), una);
        const QString carpeta = _tmp->path() + QStringLiteral("/ordavi-") + QString::number(::getuid());
        QCOMPARE(ruta, carpeta + QStringLiteral("/ordavi_marzo_2025.csv"));
        QVERIFY(S_ISDIR(modo(carpeta)));
        // Masking with 07777 keeps the permission, setuid, setgid and sticky bits and drops the
        // file-type bits, so the folder must be exactly 0700.
        QCOMPARE(modo(carpeta) & 07777, mode_t(0700));

        // A second export with the same title and no rows reuses the path and replaces the content
        // with just the header.
        const QString segunda = Exportador::exportarCsv(kEncabezados, kCategorias, kCuentas, QStringLiteral("Marzo 2025"), {});
        QCOMPARE(segunda, ruta);
        QFile f(ruta);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("Date,Description,Account,Category,Amount,Type\n"));
        // The listing includes hidden files, so any temporary or backup file left beside the
        // export would fail here.
        QCOMPARE(QDir(carpeta).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("ordavi_marzo_2025.csv")});
    }

    // A folder that already exists with mode 0777 is accepted, and carpetaExportacion narrows it
    // to 0700.
    void carpetaAbiertaSeCierraA0700()
    {
        const QString carpeta = _tmp->path() + QStringLiteral("/ordavi-") + QString::number(::getuid());
        QVERIFY(QDir().mkpath(carpeta));
        QVERIFY(::chmod(QFile::encodeName(carpeta).constData(), 0777) == 0);
        QCOMPARE(Exportador::carpetaExportacion(), carpeta);
        QCOMPARE(modo(carpeta) & 07777, mode_t(0700));
    }

    void enlacePlantadoSeRechaza()
    {
        // Someone else's link in the shared folder must not redirect the export.
        QTemporaryDir ajena(QDir::homePath() + QStringLiteral("/ajena-XXXXXX"));
        const QString carpeta = _tmp->path() + QStringLiteral("/ordavi-") + QString::number(::getuid());
        // The folder's expected name is a symlink to another directory; the export must throw
        // ErrorOperacion, and the link's target must get no file.
        QVERIFY(::symlink(QFile::encodeName(ajena.path()).constData(), QFile::encodeName(carpeta).constData()) == 0);
        QVERIFY_THROWS_EXCEPTION(ErrorOperacion, Exportador::exportarCsv(kEncabezados, {}, {}, QStringLiteral("Marzo 2025"), {}));
        QVERIFY(QDir(ajena.path()).entryList(QDir::Files).isEmpty());
    }

    void enlaceEnElNombreSeReemplazaSinTocarSuDestino_data()
    {
        QTest::addColumn<bool>("pdf");
        QTest::newRow("csv") << false;
        QTest::newRow("pdf") << true;
    }

    // A link standing at the export's name is replaced by the export; the
    // file it pointed to keeps its bytes. The export is its owner's alone.
    void enlaceEnElNombreSeReemplazaSinTocarSuDestino()
    {
        QFETCH(bool, pdf);
        // The folder is created first so a link can be placed at the exact file name; victima lies
        // outside that folder.
        const QString carpeta = Exportador::carpetaExportacion();
        const QString nombre = pdf ? QStringLiteral("ordavi_marzo_2025.pdf") : QStringLiteral("ordavi_marzo_2025.csv");
        const QString victima = QDir::homePath() + QStringLiteral("/victima.txt");
        {
            QFile v(victima);
            QVERIFY(v.open(QIODevice::WriteOnly | QIODevice::Truncate));
            v.write("no tocar");
        }
        QVERIFY(::symlink(QFile::encodeName(victima).constData(), QFile::encodeName(carpeta + QLatin1Char('/') + nombre).constData()) == 0);
        const QList<Transaccion> una{tx(QStringLiteral("2025-03-02"), QStringLiteral("Pan"), 3, QStringLiteral("gasto"), 1, 10)};
        const QString ruta = pdf ? Exportador::exportarPdf(kCategorias, kCuentas, {}, QStringLiteral("Marzo 2025"), una)
                                 : Exportador::exportarCsv(kEncabezados, kCategorias, kCuentas, QStringLiteral("Marzo 2025"), una);
        QCOMPARE(ruta, carpeta + QLatin1Char('/') + nombre);
        // After the export the name holds a regular file with mode 0600, not the link.
        QVERIFY(!QFileInfo(ruta).isSymLink());
        QVERIFY(S_ISREG(modo(ruta)));
        QCOMPARE(modo(ruta) & 07777, mode_t(0600));
        QFile v(victima);
        QVERIFY(v.open(QIODevice::ReadOnly));
        QCOMPARE(v.readAll(), QByteArray("no tocar"));
        // QDir::System also lists broken symlinks, so this shows that no link or temporary file
        // remains beside the export.
        QCOMPARE(QDir(carpeta).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{nombre});
    }

    // A regular file where the folder should be makes carpetaExportacion throw rather than use or
    // replace it.
    void archivoEnLugarDeCarpetaSeRechaza()
    {
        QFile f(_tmp->path() + QStringLiteral("/ordavi-") + QString::number(::getuid()));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QVERIFY_THROWS_EXCEPTION(ErrorOperacion, Exportador::carpetaExportacion());
    }

    void informePdfResumenYSignos()
    {
        const QList<Transaccion> filas{
            tx(QStringLiteral("2025-03-05"), QStringLiteral("Coffee beans"), 80, QStringLiteral("gasto"), 1, 10),
            tx(QStringLiteral("2025-03-04"), QStringLiteral("Move to savings"), 50, QStringLiteral("transferencia"), 1, std::nullopt, 3),
            tx(QStringLiteral("2025-03-01"), QStringLiteral("Salary March"), 1234.5, QStringLiteral("ingreso"), 2, 11),
        };
        // Rows: income 1234.50, an expense of 80 and a transfer of 50. Net is 1234.50 − 80 =
        // 1154.50; subtracting the transfer too would give 1104.50, which is checked to be absent.
        const QByteArray pdf = Exportador::generarPdf(kCategorias, kCuentas, etiquetas(), QStringLiteral("March 2025"), filas);
        QVERIFY(pdf.startsWith("%PDF"));
        PAGINAS(paginas, pdf);
        // Three rows must fit on a single page.
        QCOMPARE(paginas.size(), 1);
        const QString p = paginas.first();
        for (const char *t : {"Ordavi Finance", "March 2025", "Income", "Expenses", "Net", "Transactions", "Date", "Description",
                              "Account", "Category", "Amount", "Checking", "Wallet", "Food", "Salary"})
            QVERIFY2(p.contains(QString::fromUtf8(t)), t);
        // Totals: the transfer counts in none of them.
        QVERIFY(p.contains(QStringLiteral("$1,234.50")));
        QVERIFY(p.contains(QStringLiteral("$80.00")));
        QVERIFY(p.contains(QStringLiteral("$1,154.50")));
        QVERIFY(!p.contains(QStringLiteral("$1,104.50")));
        // Signs in the table: the real minus sign, never a hyphen.
        QVERIFY(p.contains(QStringLiteral("\u2212$80.00")));
        QVERIFY(!p.contains(QStringLiteral("-$80.00")));
        QVERIFY(p.contains(QStringLiteral("+$1,234.50")));
        QVERIFY(p.contains(QStringLiteral("$50.00")));
        QVERIFY(!p.contains(QStringLiteral("+$50.00")) && !p.contains(QStringLiteral("\u2212$50.00")));
        // A transfer names where the money went.
        QVERIFY(p.contains(QStringLiteral("Checking \u2192 Visa")));
        // Rows in the order given.
        QVERIFY(p.indexOf(QStringLiteral("Coffee beans")) < p.indexOf(QStringLiteral("Move to savings")));
        QVERIFY(p.indexOf(QStringLiteral("Move to savings")) < p.indexOf(QStringLiteral("Salary March")));
    }

    void informePdfNetoNegativo()
    {
        // Only an expense of 1100 gives net 0 − 1100. The summary writes it with an ASCII hyphen,
        // "-$1,100.00", unlike the U+2212 sign used in the table rows.
        const QByteArray pdf = Exportador::generarPdf(kCategorias, kCuentas, etiquetas(), QStringLiteral("April 2025"),
                                                      {tx(QStringLiteral("2025-04-02"), QStringLiteral("Rent"), 1100, QStringLiteral("gasto"), 1)});
        PAGINAS(paginas, pdf);
        QVERIFY(paginas.first().contains(QStringLiteral("-$1,100.00")));
    }

    // With no rows, income, expenses and net each print $0.00, so exactly three occur, and the
    // table heading still appears.
    void informePdfVacio()
    {
        const QByteArray pdf = Exportador::generarPdf({}, {}, etiquetas(), QStringLiteral("May 2025"), {});
        PAGINAS(paginas, pdf);
        QCOMPARE(paginas.size(), 1);
        QCOMPARE(paginas.first().count(QStringLiteral("$0.00")), 3);
        QVERIFY(paginas.first().contains(QStringLiteral("Description")));
    }

    void informePdfDe300FilasOcupaVariasPaginas()
    {
        QList<Transaccion> filas;
        // Days cycle 1..28, and descriptions are zero-padded "Row 001".."Row 300" so no row name
        // is contained in another. Odd i gives an expense on account 2, even i income on account
        // 1.
        for (int i = 1; i <= 300; ++i)
            filas << tx(QStringLiteral("2025-03-%1").arg(1 + i % 28, 2, 10, QLatin1Char('0')), QStringLiteral("Row %1").arg(i, 3, 10, QLatin1Char('0')),
                        i, i % 2 ? QStringLiteral("gasto") : QStringLiteral("ingreso"), 1 + i % 2, 10);
        const QByteArray pdf = Exportador::generarPdf(kCategorias, kCuentas, etiquetas(), QStringLiteral("March 2025"), filas);
        PAGINAS(paginas, pdf);
        // The message prints the actual page count when fewer than three pages come out.
        QVERIFY2(paginas.size() >= 3, qPrintable(QString::number(paginas.size())));
        // The header, summary and table heading repeat on every page.
        for (const QString &p : paginas) {
            QVERIFY(p.contains(QStringLiteral("Ordavi Finance")));
            QVERIFY(p.contains(QStringLiteral("March 2025")));
            QVERIFY(p.contains(QStringLiteral("Income")) && p.contains(QStringLiteral("Expenses")) && p.contains(QStringLiteral("Net")));
            QVERIFY(p.contains(QStringLiteral("Transactions")));
            QVERIFY(p.contains(QStringLiteral("Description")));
        }
        // Every row once, in order, across the pages.
        const QString todo = paginas.join(QLatin1Char('\n'));
        // Positions must rise strictly, which proves the rows stay in order across page breaks.
        qsizetype anterior = -1;
        for (int i = 1; i <= 300; ++i) {
            const QString fila = QStringLiteral("Row %1").arg(i, 3, 10, QLatin1Char('0'));
            QCOMPARE(todo.count(fila), 1);
            const qsizetype donde = todo.indexOf(fila);
            QVERIFY2(donde > anterior, qPrintable(fila));
            anterior = donde;
        }
        // Odd rows are expenses, so the first page must show at least one U+2212 sign.
        QCOMPARE(paginas.first().count(QStringLiteral("\u2212$")) > 0, true);
    }

    // Emoji come from a colour font, which the PDF writer alone would print
    // blank: they must be drawn where the text has them, in both layouts.
    void pdfDibujaLosEmoji_data()
    {
        // Covers both the report table from generarPdf and the free text from generarTextoPdf.
        QTest::addColumn<bool>("informe");
        QTest::newRow("report table") << true;
        QTest::newRow("text document") << false;
    }

    void pdfDibujaLosEmoji()
    {
        QFETCH(bool, informe);
        const QString descripcion = QStringLiteral("\U0001F355 Pizza night \U0001F389");
        // The same builder makes a version with emoji and one without, so the only difference
        // between the two pages is the emoji.
        const auto generar = [informe](const QString &d) {
            return informe ? Exportador::generarPdf(kCategorias, kCuentas, etiquetas(), QStringLiteral("March 2025"),
                                                    {tx(QStringLiteral("2025-03-05"), d, 24, QStringLiteral("gasto"), 1, 10)})
                           : Exportador::generarTextoPdf(d, QStringLiteral("Smart summary"));
        };
        const QByteArray conEmoji = generar(descripcion);
        const QByteArray sinEmoji = generar(QStringLiteral("Pizza night"));
        bool hayRenderizador = false;
        const QImage pagina = primeraPagina(conEmoji, &hayRenderizador);
        if (!hayRenderizador)
            QSKIP("pdftoppm (poppler-utils) is not installed");
        QVERIFY(!pagina.isNull());
        const QImage base = primeraPagina(sinEmoji, &hayRenderizador);
        // The version without emoji must have no warm pixels, so any count on the other page comes
        // from the emoji alone.
        QCOMPARE(pixelesCalidos(base), 0);
        // Two emoji of about 9 by 9 points each.
        QVERIFY2(pixelesCalidos(pagina) > 20, qPrintable(QString::number(pixelesCalidos(pagina))));
        // The words around them stay text.
        PAGINAS(paginas, conEmoji);
        QVERIFY(paginas.first().contains(QStringLiteral("Pizza night")));
    }

    // Older rows may hold fractions of a cent; the summary adds the figures the
    // table shows, so the three totals agree with the rows.
    void informePdfSumaLosCentavosMostrados()
    {
        const QList<Transaccion> filas{
            tx(QStringLiteral("2025-03-05"), QStringLiteral("A"), 12.345, QStringLiteral("ingreso"), 1),
            tx(QStringLiteral("2025-03-05"), QStringLiteral("B"), 12.345, QStringLiteral("ingreso"), 1),
            tx(QStringLiteral("2025-03-05"), QStringLiteral("C"), 0.004, QStringLiteral("gasto"), 1),
            tx(QStringLiteral("2025-03-05"), QStringLiteral("D"), 0.004, QStringLiteral("gasto"), 1),
        };
        const QByteArray pdf = Exportador::generarPdf(kCategorias, kCuentas, etiquetas(), QStringLiteral("March 2025"), filas);
        PAGINAS(paginas, pdf);
        const QString p = paginas.first();
        // Rows read +$12.35 (12.345 rounds up as shown) and $0.00 twice, with
        // no minus before nothing; the expenses total is the third $0.00.
        QCOMPARE(p.count(QStringLiteral("+$12.35")), 2);
        QVERIFY(!p.contains(QStringLiteral("\u2212$0.00")));
        // Exactly three: two rows plus the expenses total. A raw expenses sum of 0.008 would print
        // $0.01 and change this count.
        QCOMPARE(p.count(QStringLiteral("$0.00")), 3);
        // Income $24.70 (not $24.69 from the raw sum), expenses $0.00, net $24.70.
        QCOMPARE(p.count(QStringLiteral("$24.70")), 2);
        QVERIFY(!p.contains(QStringLiteral("$24.69")));
    }

    void exportarPdfEscribeArchivo()
    {
        // Even with no rows, the file is written under the slugged name and starts with the %PDF
        // signature.
        const QString ruta = Exportador::exportarPdf(kCategorias, kCuentas, etiquetas(), QStringLiteral("Marzo 2025"), {});
        QVERIFY(ruta.endsWith(QStringLiteral("/ordavi_marzo_2025.pdf")));
        QFile f(ruta);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll().startsWith("%PDF"));
    }

    void textoPdfConEncabezadoYPieEnCadaPagina()
    {
        // Fixes the clock so the footer date is known; each page's text must end with that date.
        Reloj::establecer(QDateTime(QDate(2025, 3, 18), QTime(10, 0)));
        QStringList lineas;
        for (int i = 1; i <= 120; ++i)
            lineas << QStringLiteral("Paragraph %1 of the summary.").arg(i);
        // A blank line between paragraphs 3 and 4 must not drop or reorder them.
        lineas.insert(3, QString());
        const QByteArray pdf = Exportador::generarTextoPdf(lineas.join(QLatin1Char('\n')), QStringLiteral("Smart summary"));
        PAGINAS(paginas, pdf);
        QVERIFY(paginas.size() >= 2);
        for (const QString &p : paginas) {
            QVERIFY(p.contains(QStringLiteral("Ordavi Finance")));
            QVERIFY(p.contains(QStringLiteral("Smart summary")));
            QVERIFY(p.trimmed().endsWith(QStringLiteral("2025-03-18")));
        }
        const QString todo = paginas.join(QLatin1Char('\n'));
        // The trailing " of" keeps "Paragraph 1" from also matching "Paragraph 10".
        for (int i = 1; i <= 120; ++i)
            QCOMPARE(todo.count(QStringLiteral("Paragraph %1 of").arg(i)), 1);
        QVERIFY(todo.indexOf(QStringLiteral("Paragraph 3 of")) < todo.indexOf(QStringLiteral("Paragraph 4 of")));
    }

    // Any table: the figures and the column titles on every page, each row
    // once and in order, red only where asked; its CSV holds its own rows.
    void tablaEnVariasPaginas()
    {
        TablaExportable t;
        t.titulo = QStringLiteral("Forecast · All accounts");
        // Only the −12.5 figure has the third field set; per the comment above the method, that
        // marks it red.
        t.cifras = {{QStringLiteral("Today"), 1050, false}, {QStringLiteral("Lowest"), -12.5, true}};
        t.tituloTabla = QStringLiteral("Upcoming");
        t.columnas = {{QStringLiteral("Date"), 70, 1, false, false},
                      {QStringLiteral("Description"), 0, 3, true, false},
                      {QStringLiteral("Balance"), 80, 1, true, true}};
        t.encabezadosCsv = {QStringLiteral("Date"), QStringLiteral("Description"), QStringLiteral("Balance")};
        for (int i = 1; i <= 150; ++i) {
            // The PDF and CSV rows differ on purpose ("Day n" and "$n.00" against a date and a
            // bare number), so the CSV check shows generarTablaCsv reads only filasCsv.
            t.filas.append({QStringLiteral("Day %1").arg(i), QStringLiteral("Item %1, \"quoted\"").arg(i), QStringLiteral("$%1.00").arg(i)});
            t.filasCsv.append({QStringLiteral("2026-01-%1").arg(i), QStringLiteral("Item %1, \"quoted\"").arg(i), QString::number(i)});
        }
        PAGINAS(paginas, Exportador::generarTablaPdf(t));
        QVERIFY(paginas.size() >= 3);
        for (const QString &p : paginas)
            for (const char *texto : {"Ordavi Finance", "Forecast · All accounts", "Today", "$1,050.00", "-$12.50", "Upcoming", "Description",
                                      "Balance"})
                QVERIFY2(p.contains(QString::fromUtf8(texto)), texto);
        const QString todo = paginas.join(QLatin1Char('\n'));
        for (int i = 1; i <= 150; ++i)
            QCOMPARE(todo.count(QStringLiteral("Item %1,").arg(i)), 1);
        QVERIFY(todo.indexOf(QStringLiteral("Item 99,")) < todo.indexOf(QStringLiteral("Item 100,")));

        const QList<QStringList> csv = lectura_exportacion::leerCsv(QString::fromUtf8(Exportador::generarTablaCsv(t)));
        QCOMPARE(csv.size(), qsizetype(151));
        QCOMPARE(csv.first(), t.encabezadosCsv);
        QCOMPARE(csv.at(7), t.filasCsv.at(6));
        // The é in "Café" is dropped, leaving "caf", the same as "Línea" becoming "lnea".
        QVERIFY(Exportador::exportarTablaCsv(t, QStringLiteral("Forecast 90 days Café")).endsWith(QStringLiteral("/ordavi_forecast_90_days_caf.csv")));
    }

    void exportarTextoPdfNombre()
    {
        const QString ruta = Exportador::exportarTextoPdf(QStringLiteral("Hello"), QStringLiteral("Smart summary"));
        QVERIFY(ruta.endsWith(QStringLiteral("/ordavi_smart_summary.pdf")));
        QVERIFY(QFile::exists(ruta));
    }

    void origenCompartir()
    {
        // A rectangle with size is returned unchanged.
        const QRect area(10, 20, 300, 400);
        QCOMPARE(Exportador::origenCompartir(area), area);
        // Zero width makes the rectangle empty; it is replaced by a 1×1 rectangle at the centre of
        // the primary screen, as is a null QRect.
        const QRect centro = Exportador::origenCompartir(QRect(10, 20, 0, 400));
        QCOMPARE(centro.size(), QSize(1, 1));
        QCOMPARE(centro.topLeft(), QGuiApplication::primaryScreen()->geometry().center());
        QCOMPARE(Exportador::origenCompartir(QRect()).size(), QSize(1, 1));
    }

private:
    // Owns the current test's directory; init replaces it, which removes the old one.
    std::unique_ptr<QTemporaryDir> _tmp;
};

ORDAVI_TEST_MAIN(PruebaExportador)
#include "test_exportador.moc"
