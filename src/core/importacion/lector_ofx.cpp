#include "importacion/lector_ofx.h"

#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <libofx/libofx.h>

namespace {

// libofx keeps its message switches in globals and writes a preprocessed
// copy through shared temporary names: one statement at a time.
QMutex g_cerrojoOfx;

struct Recogida {
    Extracto extracto;
    bool vioCuenta = false;
};

QString textoOfx(const char *c)
{
    return QString::fromUtf8(c).simplified();
}

int alCuenta(const OfxAccountData datos, void *p)
{
    auto *r = static_cast<Recogida *>(p);
    r->vioCuenta = true;
    if (r->extracto.cuentaBanco.isEmpty()) {
        if (datos.account_number_valid)
            r->extracto.cuentaBanco = textoOfx(datos.account_number);
        else if (datos.account_id_valid)
            r->extracto.cuentaBanco = textoOfx(datos.account_name);
    }
    if (datos.currency_valid && r->extracto.moneda.isEmpty())
        r->extracto.moneda = textoOfx(datos.currency);
    return 0;
}

int alMovimiento(const OfxTransactionData datos, void *p)
{
    auto *r = static_cast<Recogida *>(p);
    // A correction that deletes an earlier transaction adds nothing.
    if (datos.fi_id_corrected_valid && datos.fi_id_correction_action == DELETE)
        return 0;
    if (!datos.amount_valid || !(datos.date_posted_valid || datos.date_initiated_valid))
        return 0;
    MovimientoExtracto m;
    // libofx gives a moment: a date without a time becomes 10:59 UTC, which
    // is still that day from UTC-10 to UTC+13, and a time with its zone
    // becomes the true moment. The local day is the bank's for both.
    const time_t momento = datos.date_posted_valid ? datos.date_posted : datos.date_initiated;
    m.fecha = QDateTime::fromSecsSinceEpoch(qint64(momento)).date();
    m.monto = datos.amount;
    const QString nombre = datos.name_valid ? textoOfx(datos.name) : QString();
    const QString memo = datos.memo_valid ? textoOfx(datos.memo) : QString();
    if (nombre.isEmpty())
        m.descripcion = memo;
    else if (memo.isEmpty() || memo.compare(nombre, Qt::CaseInsensitive) == 0)
        m.descripcion = nombre;
    else
        m.descripcion = nombre + QStringLiteral(" — ") + memo;
    if (datos.fi_id_valid)
        m.idBanco = QString::fromUtf8(datos.fi_id).trimmed();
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
        throw ErrorImportacion(ErrorImportacion::Motivo::ilegible, archivo.errorString());
    if (!pareceOfx(archivo.read(4096)))
        throw ErrorImportacion(ErrorImportacion::Motivo::noEsExtracto, QStringLiteral("sin cabecera OFX"));
    archivo.close();

    Recogida r;
    r.extracto.formato = QStringLiteral("ofx");
    {
        QMutexLocker cerrojo(&g_cerrojoOfx);
        // Its messages would go to the terminal: the screen says what went wrong.
        ofx_PARSER_msg = ofx_DEBUG_msg = ofx_DEBUG1_msg = ofx_DEBUG2_msg = ofx_DEBUG3_msg = 0;
        ofx_DEBUG4_msg = ofx_DEBUG5_msg = ofx_STATUS_msg = ofx_INFO_msg = 0;
        ofx_WARNING_msg = ofx_ERROR_msg = ofx_show_position = 0;
        LibofxContextPtr contexto = libofx_get_new_context();
        ofx_set_account_cb(contexto, alCuenta, &r);
        ofx_set_transaction_cb(contexto, alMovimiento, &r);
        const QByteArray nativa = QFile::encodeName(QFileInfo(ruta).absoluteFilePath());
        libofx_proc_file(contexto, nativa.constData(), AUTODETECT);
        libofx_free_context(contexto);
    }
    if (r.extracto.movimientos.isEmpty()) {
        // libofx reports success for anything; an account without movements
        // is an empty statement, no account at all is not a statement.
        throw ErrorImportacion(r.vioCuenta ? ErrorImportacion::Motivo::vacio : ErrorImportacion::Motivo::noEsExtracto,
                               QStringLiteral("OFX sin movimientos"));
    }
    return r.extracto;
}
