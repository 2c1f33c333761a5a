/*
 * Gallery scenes for the import screen, one per kind of input: OFX, a two-account QIF, a semicolon
 * CSV, a plain QIF and a file that is not a statement. Each scene writes its bytes to a temporary
 * file with archivoDemo and feeds the path to the screen through leer. leer blocks in a local
 * event loop until the screen leaves its reading step. The summary scene also imports, and its
 * cleanup undoes the import and clears every account's external id so later scenes start from the
 * same ledger.
 */
#include "database/base_datos.h"
#include "database/sql.h"
#include "features/importacion/pantalla_importacion.h"
#include "galeria.h"
#include "importacion/servicio_importacion.h"

#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// A checking account's March as its bank exports it: a few rows the demo
// ledger already holds by hand, and names its history knows.
const QByteArray kOfx = "OFXHEADER:100\nDATA:OFXSGML\nVERSION:102\nSECURITY:NONE\nENCODING:USASCII\nCHARSET:1252\n"
                        "COMPRESSION:NONE\nOLDFILEUID:NONE\nNEWFILEUID:NONE\n\n"
                        "<OFX><BANKMSGSRSV1><STMTTRNRS><TRNUID>1<STATUS><CODE>0<SEVERITY>INFO</STATUS><STMTRS><CURDEF>USD\n"
                        "<BANKACCTFROM><BANKID>021000021<ACCTID>55501234<ACCTTYPE>CHECKING</BANKACCTFROM><BANKTRANLIST>\n"
                        "<STMTTRN><TRNTYPE>CREDIT<DTPOSTED>20260301<TRNAMT>3200.00<FITID>M01<NAME>Salary</STMTTRN>\n"
                        "<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20260302<TRNAMT>-86.40<FITID>M02<NAME>GROCERIES #4411</STMTTRN>\n"
                        "<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20260303<TRNAMT>-4.50<FITID>M03<NAME>Corner Coffee<MEMO>Card 4021</STMTTRN>\n"
                        "<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20260305<TRNAMT>-52.10<FITID>M04<NAME>Groceries</STMTTRN>\n"
                        "<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20260307<TRNAMT>-12.00<FITID>M05<NAME>City Parking</STMTTRN>\n"
                        "<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20260309<TRNAMT>-1100.00<FITID>M06<NAME>Rent</STMTTRN>\n"
                        "<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20260311<TRNAMT>-11.99<FITID>M07<NAME>Streaming Plus</STMTTRN>\n"
                        "<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20260313<TRNAMT>-18.75<FITID>M08<NAME>Pharmacy</STMTTRN>\n"
                        "<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20260315<TRNAMT>-60.00<FITID>M09<NAME>ATM withdrawal</STMTTRN>\n"
                        "<STMTTRN><TRNTYPE>CREDIT<DTPOSTED>20260316<TRNAMT>24.99<FITID>M10<NAME>Refund, Corner Books</STMTTRN>\n"
                        "</BANKTRANLIST></STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>\n";

// Day-first dates, comma decimals and dot thousands. Each Saldo follows from the one before:
// 2.404,80 − 12,35 = 2.392,45, then + 250,00 = 2.642,45.
const QByteArray kCsv = "Fecha;Concepto;Importe;Saldo\n"
                        "02/03/2026;Mercado Central;-45,20;2.404,80\n"
                        "06/03/2026;Farmacia Sol;-12,35;2.392,45\n"
                        "15/03/2026;Transferencia recibida;250,00;2.642,45\n"
                        "17/03/2026;Gasolinera Norte;-61,00;2.581,45\n";

// Three entries whose slash dates all have both parts at 12 or below, so the order of day and
// month cannot be told from the values.
const QByteArray kQif = "!Type:Bank\nD03/04/2026\nT-25.00\nPBookshop\n^\nD03/08/2026\nT-9.40\nPBakery\n^\nD03/11/2026\nT150.00\nPGift from Ana\n^\n";

// A household's export: the joint checking account and a credit card.
const QByteArray kQifDosCuentas = "!Account\nNJoint checking\nTBank\n^\n!Type:Bank\nD2026-03-02\nT-1200.00\nPRent\n^\n"
                                  "D2026-03-15\nT2400.00\nPPayroll\n^\n"
                                  "!Account\nNVisa\nTCCard\n^\n!Type:CCard\nD2026-03-05\nT-42.10\nPGrocery store\n^\n";
// Plain prose with no statement structure, used by the error scene.
const QByteArray kNoEsExtracto = "Dear customer,\nyour March statement is attached as a PDF.\n";

QString archivoDemo(const QString &nombre, const QByteArray &contenido)
{
    // One directory serves the whole process. QTemporaryDir removes it and its files when it is
    // destroyed at exit.
    static QTemporaryDir carpeta;
    const QString ruta = carpeta.filePath(nombre);
    QFile f(ruta);
    // Truncate lets scenes that reuse a name, such as checking-march.ofx, replace the file. If
    // opening fails, nothing is written and the path is still returned.
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(contenido);
    return ruta;
}

// Reads the file as the screen does, on its worker, and waits for it.
void leer(QWidget *w, const QString &nombre, const QByteArray &contenido)
{
    auto *p = static_cast<PantallaImportacion *>(w);
    QEventLoop bucle;
    // Any step other than leyendo ends the wait, whether the read succeeded or failed.
    QObject::connect(p, &PantallaImportacion::pasoCambiado, &bucle, [&bucle](PantallaImportacion::Paso paso) {
        if (paso != PantallaImportacion::Paso::leyendo)
            bucle.quit();
    });
    // Caps the wait at ten seconds. The timer is tied to bucle, so it is dropped once this
    // function returns.
    QTimer::singleShot(10000, &bucle, &QEventLoop::quit);
    p->leerArchivo(archivoDemo(nombre, contenido));
    bucle.exec();
}

void importarYMostrar(QWidget *w)
{
    leer(w, QStringLiteral("checking-march.ofx"), kOfx);
    // Imports what the read step loaded.
    static_cast<PantallaImportacion *>(w)->importar();
}

void deshacerImportacion(QWidget *w)
{
    auto *p = static_cast<PantallaImportacion *>(w);
    // Without a result there is nothing to undo, but the external ids are cleared anyway.
    if (p->resultado())
        ServicioImportacion().deshacer(*p->resultado());
    // The bank's number would preselect Checking for the next scene's file.
    sql::ejecutar(BaseDatos::instancia().db(), QStringLiteral("UPDATE cuentas SET id_externo = NULL"));
}

} // namespace

static QList<Escena> escenasImportacion()
{
    // The cast makes the lambda return QWidget * rather than PantallaImportacion *.
    const auto nueva = [] { return static_cast<QWidget *>(new PantallaImportacion); };
    return {
        {QStringLiteral("importacion_inicio"), nueva},
        {QStringLiteral("importacion_ofx"), nueva, [](QWidget *w) { leer(w, QStringLiteral("checking-march.ofx"), kOfx); }},
        {QStringLiteral("importacion_ofx_estrecho"), nueva,
         [](QWidget *w) {
             w->resize(400, 600);
             leer(w, QStringLiteral("checking-march.ofx"), kOfx);
         }},
        {QStringLiteral("importacion_dos_cuentas"), nueva, [](QWidget *w) { leer(w, QStringLiteral("household.qif"), kQifDosCuentas); }},
        {QStringLiteral("importacion_csv_columnas"), nueva, [](QWidget *w) { leer(w, QStringLiteral("movimientos.csv"), kCsv); }},
        {QStringLiteral("importacion_qif_orden"), nueva, [](QWidget *w) { leer(w, QStringLiteral("wallet.qif"), kQif); }},
        {QStringLiteral("importacion_error"), nueva, [](QWidget *w) { leer(w, QStringLiteral("letter.txt"), kNoEsExtracto); }},
        {QStringLiteral("importacion_resumen"), nueva, &importarYMostrar, &deshacerImportacion},
    };
}

// Constructing this object hands escenasImportacion to RegistroEscenas during static
// initialization.
static RegistroEscenas registro(&escenasImportacion);
