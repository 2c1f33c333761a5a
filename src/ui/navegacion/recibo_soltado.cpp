/*
 * Accepts a drop only when it carries exactly one URL, that URL is a local file, and its suffix,
 * compared in lower case, is in a fixed list of picture and PDF extensions; the file's local path
 * is then returned.
 */
#include "ui/navegacion/recibo_soltado.h"

#include <QFileInfo>
#include <QMimeData>
#include <QStringList>
#include <QUrl>

std::optional<QString> reciboSoltado(const QMimeData *datos)
{
    if (!datos || !datos->hasUrls() || datos->urls().size() != 1 || !datos->urls().first().isLocalFile())
        return std::nullopt;
    const QString ruta = datos->urls().first().toLocalFile();
    static const QStringList extensiones{QStringLiteral("pdf"), QStringLiteral("jpg"), QStringLiteral("jpeg"),
                                         QStringLiteral("png"), QStringLiteral("webp"), QStringLiteral("bmp"),
                                         QStringLiteral("gif"), QStringLiteral("tif"), QStringLiteral("tiff")};
    if (!extensiones.contains(QFileInfo(ruta).suffix().toLower()))
        return std::nullopt;
    return ruta;
}
