#include "importacion/lector_ofx.h"

#include "utilidades/dinero.h"
#include "utilidades/exportador.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <chrono>
#include <cmath>
#include <mutex>
#include <libofx/libofx.h>

using Motivo = ErrorImportacion::Motivo;

namespace {

// libofx keeps its message switches in globals and writes a preprocessed
// copy through shared temporary names: one statement at a time.
QMutex g_cerrojoOfx;

// A statement nests a dozen levels; libofx slows to seconds on thousands of
// unclosed aggregates, so anything deeper is refused before it sees it.
constexpr int kProfundidadMaxima = 48;
// How long a file waits for another one being read.
constexpr int kEsperaCerrojoMs = 20000;

// What libofx cannot give back: the bank's own posting day (it turns the
// date into a moment) and the file's layout.
struct MovimientoCrudo {
    QByteArray fitid;
    QDate fecha; // the first eight digits of DTPOSTED, else of DTUSER
};

struct Revision {
    QList<MovimientoCrudo> movimientos;
    QByteArray limpio; // the file with bare "&" escaped
};

QDate fechaCruda(const QByteArray &valor)
{
    if (valor.size() < 8)
        return {};
    for (int i = 0; i < 8; ++i)
        if (valor[i] < '0' || valor[i] > '9')
            return {};
    return QDate(valor.left(4).toInt(), valor.mid(4, 2).toInt(), valor.mid(6, 2).toInt());
}

// SGML leaves values open (<NAME>Shop); XML closes them (<NAME>Shop</NAME>).
// An element followed by text is a value, anything else an aggregate that
// must close. Refuses deep nesting and a file cut before its transaction
// lists and the document close; collects each STMTTRN's raw dates.
Revision revisar(const QByteArray &bytes)
{
    Revision r;
    const QByteArray mayus = bytes.toUpper();
    const qsizetype inicio = mayus.indexOf("<OFX>");
    if (inicio < 0)
        throw ErrorImportacion(Motivo::noEsExtracto, QStringLiteral("sin <OFX>"));

    QList<QByteArray> pila;
    int listasAbiertas = 0;
    bool vioLista = false;
    bool documentoCerrado = false;
    MovimientoCrudo actual;
    bool enMovimiento = false;
    QByteArray dtUser;
    const auto cerrarMovimiento = [&] {
        if (!enMovimiento)
            return;
        if (!actual.fecha.isValid())
            actual.fecha = fechaCruda(dtUser);
        r.movimientos.append(actual);
        actual = {};
        dtUser.clear();
        enMovimiento = false;
    };
    const auto cerrar = [&](const QByteArray &nombre) {
        if (nombre == "STMTTRN")
            cerrarMovimiento();
        else if (nombre == "BANKTRANLIST")
            --listasAbiertas;
        else if (nombre == "OFX")
            documentoCerrado = true;
    };
    qsizetype i = inicio;
    const qsizetype n = mayus.size();
    while (i < n) {
        const qsizetype abre = mayus.indexOf('<', i);
        if (abre < 0)
            break;
        const qsizetype cierra = mayus.indexOf('>', abre + 1);
        if (cierra < 0)
            break;
        QByteArray etiqueta = mayus.mid(abre + 1, cierra - abre - 1).trimmed();
        i = cierra + 1;
        if (etiqueta.isEmpty() || etiqueta.startsWith('?') || etiqueta.startsWith('!'))
            continue;
        if (etiqueta.startsWith('/')) {
            const QByteArray nombre = etiqueta.mid(1).trimmed();
            // A close names an open aggregate; the values left open inside it close with it.
            const qsizetype donde = pila.lastIndexOf(nombre);
            if (donde >= 0) {
                while (pila.size() > donde)
                    cerrar(pila.takeLast());
            }
            continue;
        }
        const qsizetype siguiente = mayus.indexOf('<', i);
        const QByteArray valor = bytes.mid(i, (siguiente < 0 ? n : siguiente) - i).trimmed();
        if (!valor.isEmpty()) {
            // A value: its own close, when written, is passed over.
            if (etiqueta == "DTPOSTED" && enMovimiento)
                actual.fecha = fechaCruda(valor);
            else if (etiqueta == "DTUSER" && enMovimiento)
                dtUser = valor;
            else if (etiqueta == "FITID" && enMovimiento)
                actual.fitid = valor;
            const QByteArray cierreValor = "</" + etiqueta + ">";
            if (siguiente >= 0 && mayus.mid(siguiente, cierreValor.size()) == cierreValor)
                i = siguiente + cierreValor.size();
            continue;
        }
        pila.append(etiqueta);
        if (pila.size() > kProfundidadMaxima)
            throw ErrorImportacion(Motivo::noEsExtracto, QStringLiteral("más de %1 niveles").arg(kProfundidadMaxima));
        if (etiqueta == "STMTTRN") {
            cerrarMovimiento();
            enMovimiento = true;
        } else if (etiqueta == "BANKTRANLIST") {
            ++listasAbiertas;
            vioLista = true;
        }
    }
    if (listasAbiertas > 0 || (vioLista && !documentoCerrado))
        throw ErrorImportacion(Motivo::incompleto, QStringLiteral("OFX sin cierre"));

    // A bare "&" starts an entity for the SGML parser, which drops what
    // follows up to the next delimiter ("H&M" read as "H").
    static const QRegularExpression kEntidad(QStringLiteral(R"(^&(?:[A-Za-z][A-Za-z0-9]*|#[0-9]+|#[xX][0-9A-Fa-f]+);)"));
    r.limpio.reserve(bytes.size());
    for (qsizetype j = 0; j < bytes.size(); ++j) {
        if (bytes[j] != '&') {
            r.limpio.append(bytes[j]);
            continue;
        }
        const QString resto = QString::fromLatin1(bytes.mid(j, 12));
        r.limpio.append(kEntidad.match(resto).hasMatch() ? QByteArray("&") : QByteArray("&#38;"));
    }
    return r;
}

// libofx copies the statement into $TMPDIR and its SGML parser reads a
// "catalog" found beside that copy: in the shared /tmp anyone could plant
// one. It works in a folder of this user's alone.
QString carpetaPrivada()
{
    const QString carpeta = Exportador::carpetaExportacion() + QStringLiteral("/ofx");
    QDir().mkpath(carpeta);
    const QFileInfo info(carpeta);
    if (!info.isDir() || info.isSymLink())
        throw ErrorImportacion(Motivo::ilegible, QStringLiteral("carpeta temporal %1").arg(carpeta));
    QFile::setPermissions(carpeta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return carpeta;
}

// Copies a run left behind (a crash mid-read) are no one's.
void limpiar(const QString &carpeta)
{
    const QDir d(carpeta);
    for (const QString &nombre : d.entryList({QStringLiteral("libofxtmp*"), QStringLiteral("extracto-*")}, QDir::Files | QDir::Hidden))
        QFile::remove(d.filePath(nombre));
}

// Sets a variable for the length of a scope and puts back what was there.
class VariableEntorno {
public:
    VariableEntorno(const char *nombre, const QByteArray &valor) : _nombre(nombre), _habia(qEnvironmentVariableIsSet(nombre))
    {
        if (_habia)
            _anterior = qgetenv(nombre);
        qputenv(nombre, valor);
    }
    ~VariableEntorno()
    {
        if (_habia)
            qputenv(_nombre, _anterior);
        else
            qunsetenv(_nombre);
    }
    VariableEntorno(const VariableEntorno &) = delete;
    VariableEntorno &operator=(const VariableEntorno &) = delete;

private:
    const char *_nombre;
    bool _habia;
    QByteArray _anterior;
};

struct Recogida {
    Extracto extracto;
    bool vioCuenta = false;
    QStringList numeros; // every ACCTID the file names
    QList<MovimientoCrudo> crudos;
    QHash<QByteArray, int> crudoPorFitid;
    int llamada = 0; // the transaction callback's count, in file order
    bool importeExcesivo = false;
};

QString textoOfx(const char *c)
{
    return QString::fromUtf8(c).simplified();
}

int alCuenta(const OfxAccountData datos, void *p)
{
    auto *r = static_cast<Recogida *>(p);
    r->vioCuenta = true;
    // Only the ACCTID is a number: a name or the bank id joined to it would
    // pick the wrong account next time.
    if (datos.account_number_valid) {
        const QString numero = textoOfx(datos.account_number);
        if (!numero.isEmpty() && !r->numeros.contains(numero))
            r->numeros.append(numero);
    }
    if (datos.currency_valid && r->extracto.moneda.isEmpty())
        r->extracto.moneda = textoOfx(datos.currency);
    return 0;
}

int alMovimiento(const OfxTransactionData datos, void *p)
{
    auto *r = static_cast<Recogida *>(p);
    const int llamada = r->llamada++;
    // A correction that deletes an earlier transaction adds nothing.
    if (datos.fi_id_corrected_valid && datos.fi_id_correction_action == DELETE)
        return 0;
    if (!datos.amount_valid || !(datos.date_posted_valid || datos.date_initiated_valid))
        return 0;
    MovimientoExtracto m;
    if (datos.fi_id_valid)
        m.idBanco = QString::fromUtf8(datos.fi_id).trimmed();
    // The posting day is the bank's: the date as written, whatever zone the
    // time carries or the computer is in. libofx's moment is the fallback.
    const MovimientoCrudo *crudo = nullptr;
    const QByteArray fitid = m.idBanco.toUtf8();
    if (llamada < r->crudos.size() && r->crudos.at(llamada).fitid == fitid)
        crudo = &r->crudos.at(llamada);
    else if (const auto it = r->crudoPorFitid.constFind(fitid); !fitid.isEmpty() && it != r->crudoPorFitid.cend() && it.value() >= 0)
        crudo = &r->crudos.at(it.value());
    if (crudo && crudo->fecha.isValid()) {
        m.fecha = crudo->fecha;
    } else {
        const time_t momento = datos.date_posted_valid ? datos.date_posted : datos.date_initiated;
        m.fecha = QDateTime::fromSecsSinceEpoch(qint64(momento), Qt::UTC).date();
    }
    if (datos.account_ptr && datos.account_ptr->account_number_valid)
        m.cuentaArchivo = textoOfx(datos.account_ptr->account_number);
    m.monto = datos.amount;
    if (!std::isfinite(m.monto) || std::abs(m.monto) > dinero::kMaximo + dinero::kHolgura)
        r->importeExcesivo = true;
    const QString nombre = datos.name_valid ? textoOfx(datos.name) : QString();
    const QString memo = datos.memo_valid ? textoOfx(datos.memo) : QString();
    if (nombre.isEmpty())
        m.descripcion = memo;
    else if (memo.isEmpty() || memo.compare(nombre, Qt::CaseInsensitive) == 0)
        m.descripcion = nombre;
    else
        m.descripcion = nombre + QStringLiteral(" — ") + memo;
    r->extracto.movimientos.append(m);
    return 0;
}

} // namespace

bool LectorOfx::pareceOfx(const QByteArray &inicio)
{
    const QByteArray cabeza = inicio.left(4096).toUpper();
    return cabeza.contains("OFXHEADER") || cabeza.contains("<?OFX") || cabeza.contains("<OFX>");
}

Extracto LectorOfx::leer(const QString &ruta)
{
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly))
        throw ErrorImportacion(Motivo::ilegible, archivo.errorString());
    if (archivo.size() > extracto::kTamanoMaximo)
        throw ErrorImportacion(Motivo::demasiadoGrande, QString::number(archivo.size()));
    const QByteArray bytes = archivo.readAll();
    archivo.close();
    if (!pareceOfx(bytes))
        throw ErrorImportacion(Motivo::noEsExtracto, QStringLiteral("sin cabecera OFX"));
    const Revision revision = revisar(bytes);

    Recogida r;
    r.extracto.formato = QStringLiteral("ofx");
    r.crudos = revision.movimientos;
    for (int i = 0; i < r.crudos.size(); ++i) {
        const QByteArray &f = r.crudos.at(i).fitid;
        // An id written twice says nothing of which one a callback is.
        r.crudoPorFitid.insert(f, r.crudoPorFitid.contains(f) ? -1 : i);
    }
    {
        const std::unique_lock<QMutex> cerrojo(g_cerrojoOfx, std::chrono::milliseconds(kEsperaCerrojoMs));
        if (!cerrojo.owns_lock())
            throw ErrorImportacion(Motivo::ocupado, QStringLiteral("lector OFX ocupado"));
        const QString carpeta = carpetaPrivada();
        limpiar(carpeta);
        QTemporaryFile copia(carpeta + QStringLiteral("/extracto-XXXXXX.ofx"));
        if (!copia.open() || copia.write(revision.limpio) != revision.limpio.size() || !copia.flush())
            throw ErrorImportacion(Motivo::ilegible, copia.errorString());
        const VariableEntorno tmp("TMPDIR", QFile::encodeName(carpeta));
        // Its messages would go to the terminal: the screen says what went wrong.
        ofx_PARSER_msg = ofx_DEBUG_msg = ofx_DEBUG1_msg = ofx_DEBUG2_msg = ofx_DEBUG3_msg = 0;
        ofx_DEBUG4_msg = ofx_DEBUG5_msg = ofx_STATUS_msg = ofx_INFO_msg = 0;
        ofx_WARNING_msg = ofx_ERROR_msg = ofx_show_position = 0;
        LibofxContextPtr contexto = libofx_get_new_context();
        ofx_set_account_cb(contexto, alCuenta, &r);
        ofx_set_transaction_cb(contexto, alMovimiento, &r);
        const QByteArray nativa = QFile::encodeName(copia.fileName());
        libofx_proc_file(contexto, nativa.constData(), AUTODETECT);
        libofx_free_context(contexto);
        copia.close();
        copia.remove();
        limpiar(carpeta);
    }
    if (r.importeExcesivo)
        throw ErrorImportacion(Motivo::importeExcesivo, QStringLiteral("OFX: importe por encima del máximo"));
    // Statements of several accounts: the user takes one at a time.
    if (r.numeros.size() == 1)
        r.extracto.cuentaBanco = r.numeros.front();
    else if (r.numeros.size() > 1)
        r.extracto.cuentasArchivo = r.numeros;
    if (r.extracto.movimientos.isEmpty()) {
        // libofx reports success for anything; an account without movements
        // is an empty statement, no account at all is not a statement.
        throw ErrorImportacion(r.vioCuenta ? Motivo::vacio : Motivo::noEsExtracto, QStringLiteral("OFX sin movimientos"));
    }
    return r.extracto;
}
