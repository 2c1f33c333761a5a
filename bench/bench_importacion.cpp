// Statement import over the large ledger: a 5,000-transaction OFX statement
// read, previewed (states, duplicates, proposed categories) and written, as
// the import screen does. Every case undoes its write before the next, so
// the shared ledger keeps its rows.
#include "libro_grande.h"
#include "medicion.h"

#include "database/base_datos.h"
#include "database/sql.h"
#include "importacion/lector_ofx.h"
#include "importacion/servicio_importacion.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kMovimientos = 5000;

// A statement of the last month before the benchmarks' today, with the
// ledger's own descriptions so that categories are proposed as for a user.
class ExtractoGrande {
public:
    ExtractoGrande()
    {
        SQLite::Database &db = BaseDatos::instancia().db();
        QStringList descripciones;
        for (const Fila &f : sql::consultar(db, QStringLiteral("SELECT DISTINCT descripcion FROM transacciones ORDER BY descripcion LIMIT 200")))
            descripciones << f.value(QStringLiteral("descripcion")).toString();
        if (descripciones.isEmpty())
            descripciones << QStringLiteral("Store");
        const QDate fin = libro_grande::hoy();
        QByteArray movimientos;
        for (int i = 0; i < kMovimientos; ++i) {
            const QDate fecha = fin.addDays(-(i % 30));
            const bool entrada = i % 10 == 0;
            const QString monto = QString::number((entrada ? 1 : -1) * (5 + (i * 37) % 900) + (i % 100) / 100.0, 'f', 2);
            movimientos += "<STMTTRN><TRNTYPE>" + QByteArray(entrada ? "CREDIT" : "DEBIT") + "<DTPOSTED>"
                           + fecha.toString(QStringLiteral("yyyyMMdd")).toLatin1() + "<TRNAMT>" + monto.toLatin1() + "<FITID>B"
                           + QByteArray::number(i) + "<NAME>" + descripciones.at(i % descripciones.size()).toHtmlEscaped().toUtf8()
                           + "</STMTTRN>\n";
        }
        const QByteArray ofx = "OFXHEADER:100\nDATA:OFXSGML\nVERSION:102\nSECURITY:NONE\nENCODING:USASCII\nCHARSET:1252\n"
                               "COMPRESSION:NONE\nOLDFILEUID:NONE\nNEWFILEUID:NONE\n\n<OFX><BANKMSGSRSV1><STMTTRNRS><TRNUID>1"
                               "<STATUS><CODE>0<SEVERITY>INFO</STATUS><STMTRS><CURDEF>USD<BANKACCTFROM><BANKID>1<ACCTID>900100"
                               "<ACCTTYPE>CHECKING</BANKACCTFROM><BANKTRANLIST><DTSTART>20000101<DTEND>20991231\n"
                               + movimientos + "</BANKTRANLIST></STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>\n";
        ruta = carpeta.filePath(QStringLiteral("extracto.ofx"));
        QFile f(ruta);
        if (f.open(QIODevice::WriteOnly))
            f.write(ofx);
    }

    QTemporaryDir carpeta;
    QString ruta;
};

const ExtractoGrande &extracto()
{
    static const ExtractoGrande e;
    return e;
}

qint64 cuentaDestino()
{
    return libro_grande::datos().cuentas.value(0);
}

void importarYMedir(benchmark::State &state, const std::function<Extracto()> &leer)
{
    const qint64 cuenta = cuentaDestino();
    const qint64 ambito = libro_grande::datos().ambitoPresupuesto;
    const ServicioImportacion servicio;
    qsizetype escritas = 0;
    for (auto _ : state) {
        const Extracto e = leer();
        const auto filas = servicio.prepararVistaPrevia(e, cuenta, ambito);
        const ResultadoImportacion r = servicio.importar(filas, cuenta, ambito, e);
        escritas = r.ids.size();
        state.PauseTiming();
        servicio.deshacer(r);
        state.ResumeTiming();
    }
    if (escritas < kMovimientos / 2) {
        state.SkipWithError("la importación escribió menos de la mitad del extracto");
        return;
    }
    state.SetLabel(std::to_string(escritas) + " filas escritas");
}

// What the user waits for: libofx's read, the preview and the write.
void BM_ImportarOfx(benchmark::State &state)
{
    libro_grande::datos();
    const QString ruta = extracto().ruta;
    importarYMedir(state, [&ruta] { return LectorOfx::leer(ruta); });
    medicion::objetivoSuelo(state, 5);
}
ORDAVI_BENCHMARK(BM_ImportarOfx);

// The same without libofx's read: the part this program's own code does.
void BM_ImportarExtractoLeido(benchmark::State &state)
{
    libro_grande::datos();
    const Extracto leido = LectorOfx::leer(extracto().ruta);
    importarYMedir(state, [&leido] { return leido; });
    medicion::objetivoSuelo(state, 5);
}
ORDAVI_BENCHMARK(BM_ImportarExtractoLeido);

} // namespace

