#include "utilidades/almacen_recibos.h"

#include "database/base_datos.h"
#include "database/errores.h"
#include "database/repositorios/recibo_repositorio.h"
#include "utilidades/fechas.h"
#include "utilidades/reloj.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <algorithm>

namespace {

const QString kCarpeta = QStringLiteral("recibos");
constexpr int kMaxVariantes = 10000;

// Names come from outside (a file chooser, a pending entry): only the last
// path segment is kept, so no name can lead out of the receipts folder.
QString soloNombre(const QString &ruta)
{
    const qsizetype corte = std::max(ruta.lastIndexOf(QLatin1Char('/')), ruta.lastIndexOf(QLatin1Char('\\')));
    const QString nombre = ruta.mid(corte + 1);
    if (nombre == QLatin1String(".") || nombre == QLatin1String(".."))
        return {};
    return nombre;
}

QString milisegundos()
{
    return QString::number(Reloj::ahora().toMSecsSinceEpoch());
}

// "ticket.pdf", 2 -> "ticket (2).pdf"; a name whose only dot leads it is all stem.
QString variante(const QString &nombre, int n)
{
    if (n == 0)
        return nombre;
    const qsizetype punto = nombre.lastIndexOf(QLatin1Char('.'));
    const QString sufijo = QStringLiteral(" (%1)").arg(n);
    if (punto <= 0)
        return nombre + sufijo;
    return nombre.left(punto) + sufijo + nombre.mid(punto);
}

bool ocupado(const QString &rutaAbsoluta)
{
    const QFileInfo info(rutaAbsoluta);
    return info.exists() || info.isSymLink();
}

} // namespace

QString AlmacenRecibos::carpetaDocumentos()
{
    return BaseDatos::instancia().carpetaDatos();
}

QString AlmacenRecibos::carpetaRelativaDelMes()
{
    return kCarpeta + QLatin1Char('/') + fechas::claveMes(Reloj::hoy());
}

QString AlmacenRecibos::rutaCompleta(const QString &rutaArchivo)
{
    const QString documentos = QDir::cleanPath(carpetaDocumentos());
    const QString raiz = documentos + QLatin1Char('/') + kCarpeta + QLatin1Char('/');
    const QString ruta = QDir::cleanPath(documentos + QLatin1Char('/') + rutaArchivo);
    if (!ruta.startsWith(raiz))
        return {};
    return ruta;
}

QString AlmacenRecibos::nombreParaImagen(const QString &rutaElegida)
{
    const QString nombre = soloNombre(rutaElegida);
    const qsizetype punto = nombre.lastIndexOf(QLatin1Char('.'));
    const QString extension = punto >= 0 ? nombre.mid(punto + 1).toLower() : QString();
    QString r = QStringLiteral("recibo_") + milisegundos();
    if (!extension.isEmpty())
        r += QLatin1Char('.') + extension;
    return r;
}

QString AlmacenRecibos::nombreParaPdf(const QString &nombreElegido)
{
    const QString nombre = soloNombre(nombreElegido);
    if (nombre.isEmpty())
        return QStringLiteral("recibo_") + milisegundos() + QStringLiteral(".pdf");
    return nombre;
}

std::optional<ErrorRecibo::Motivo> AlmacenRecibos::comprobarElegido(const QString &ruta, const QString &tipo)
{
    if (!QFileInfo(ruta).isFile())
        return ErrorRecibo::Motivo::noEncontrado;
    if (tipo == QLatin1String("imagen")) {
        QImageReader lector(ruta);
        lector.setDecideFormatFromContent(true);
        if (lector.read().isNull())
            return ErrorRecibo::Motivo::noEsImagen;
    }
    return std::nullopt;
}

Recibo AlmacenRecibos::adjuntar(qint64 transaccionId, const QString &rutaOrigen, const QString &tipo, const QString &nombre) const
{
    const QString elegidoPorUsuario = QFileInfo(rutaOrigen).fileName();
    if (!QFileInfo(rutaOrigen).isFile())
        throw ErrorRecibo(ErrorRecibo::Motivo::noEncontrado, elegidoPorUsuario,
                          QStringLiteral("No se encontró el archivo del recibo: %1").arg(rutaOrigen));

    QString deseado = soloNombre(nombre);
    if (deseado.isEmpty())
        deseado = tipo == QLatin1String("pdf") ? nombreParaPdf(QString()) : nombreParaImagen(rutaOrigen);

    const QString relativaCarpeta = carpetaRelativaDelMes();
    const QString carpeta = QDir(carpetaDocumentos()).filePath(relativaCarpeta);
    if (!QDir().mkpath(carpeta))
        throw ErrorRecibo(ErrorRecibo::Motivo::noCopiado, elegidoPorUsuario,
                          QStringLiteral("No se pudo crear la carpeta de recibos: %1").arg(carpeta));

    ReciboRepositorio repo;
    QString elegido;
    QString destino;
    for (int n = 0; n < kMaxVariantes && elegido.isEmpty(); ++n) {
        const QString candidato = variante(deseado, n);
        const QString ruta = carpeta + QLatin1Char('/') + candidato;
        // A row whose file was removed outside the application still owns its path.
        if (ocupado(ruta) || repo.contarPorRuta(relativaCarpeta + QLatin1Char('/') + candidato) > 0)
            continue;
        QFile origen(rutaOrigen);
        // QFile::copy never overwrites, so a file that appeared meanwhile only
        // moves us on to the next name.
        if (origen.copy(ruta)) {
            elegido = candidato;
            destino = ruta;
        } else if (!ocupado(ruta)) {
            throw ErrorRecibo(ErrorRecibo::Motivo::noCopiado, elegidoPorUsuario,
                              QStringLiteral("No se pudo copiar el recibo a %1: %2").arg(ruta, origen.errorString()));
        }
    }
    if (elegido.isEmpty())
        throw ErrorRecibo(ErrorRecibo::Motivo::noCopiado, elegidoPorUsuario,
                          QStringLiteral("No hay un nombre libre para el recibo %1 en %2").arg(deseado, carpeta));

    Recibo recibo;
    recibo.transaccionId = transaccionId;
    recibo.tipo = tipo;
    recibo.rutaArchivo = relativaCarpeta + QLatin1Char('/') + elegido;
    recibo.nombreArchivo = elegido;
    recibo.tamanoBytes = QFileInfo(destino).size();
    recibo.creadoEn = fechas::ahoraIso();
    try {
        recibo.id = repo.crear(recibo);
    } catch (...) {
        QFile::remove(destino);
        throw;
    }
    return recibo;
}

void AlmacenRecibos::eliminar(qint64 reciboId) const
{
    ReciboRepositorio repo;
    const std::optional<Recibo> recibo = repo.obtenerPorId(reciboId);
    if (!recibo)
        return;
    if (repo.contarPorRuta(recibo->rutaArchivo) <= 1) {
        const QString ruta = rutaCompleta(recibo->rutaArchivo);
        if (ruta.isEmpty()) {
            qDebug().noquote() << "[Recibos] Ruta fuera de la carpeta de recibos; el archivo no se toca:" << recibo->rutaArchivo;
        } else if (const QFileInfo info(ruta); (info.isFile() || info.isSymLink()) && !QFile::remove(ruta)) {
            throw ErrorOperacion(QStringLiteral("No se pudo eliminar el archivo del recibo: %1").arg(ruta));
        }
    }
    repo.eliminar(reciboId);
}
