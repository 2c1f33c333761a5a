#include "ui/plataforma/plataforma_linux.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

namespace {
std::unique_ptr<Plataforma> &instancia()
{
    static std::unique_ptr<Plataforma> p;
    return p;
}

std::optional<QString> siNoVacio(const QString &s)
{
    return s.isEmpty() ? std::nullopt : std::optional<QString>(s);
}
} // namespace

Plataforma &Plataforma::actual()
{
    if (!instancia())
        instancia() = std::make_unique<PlataformaLinux>();
    return *instancia();
}

void Plataforma::establecer(std::unique_ptr<Plataforma> plataforma)
{
    instancia() = std::move(plataforma);
}

std::optional<QString> PlataformaLinux::elegirCarpeta(QWidget *padre, const QString &titulo)
{
    return siNoVacio(QFileDialog::getExistingDirectory(padre, titulo, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)));
}

std::optional<QString> PlataformaLinux::elegirArchivo(QWidget *padre, const QString &titulo, bool soloPdf)
{
    const QString filtro = soloPdf ? QStringLiteral("PDF (*.pdf *.PDF)") : QString();
    return siNoVacio(QFileDialog::getOpenFileName(padre, titulo, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), filtro));
}

std::optional<QString> PlataformaLinux::elegirArchivoGuardar(QWidget *padre, const QString &titulo, const QString &nombreSugerido)
{
    const QString inicio = QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).filePath(nombreSugerido);
    return siNoVacio(QFileDialog::getSaveFileName(padre, titulo, inicio));
}

std::optional<QString> PlataformaLinux::elegirImagen(QWidget *padre, FuenteImagen fuente)
{
    // The camera source arrives with the transaction form; until then both
    // sources pick a picture file.
    Q_UNUSED(fuente);
    const QString inicio = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return siNoVacio(QFileDialog::getOpenFileName(padre, QCoreApplication::translate("Plataforma", "Choose a picture"), inicio,
                                                  QCoreApplication::translate("Plataforma", "Images") + QStringLiteral(" (*.png *.jpg *.jpeg *.webp *.heic *.gif *.bmp)")));
}

bool PlataformaLinux::abrirConAplicacion(const QString &ruta)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(ruta));
}

bool PlataformaLinux::compartir(QWidget *padre, const QString &ruta, const QString &tipoMime, const QString &asunto, const QRect &origen)
{
    Q_UNUSED(tipoMime);
    Q_UNUSED(origen);
    const auto destino = elegirArchivoGuardar(padre, asunto, QFileInfo(ruta).fileName());
    if (!destino)
        return false;
    if (QFileInfo(*destino).absoluteFilePath() == QFileInfo(ruta).absoluteFilePath())
        return true;
    QFile::remove(*destino);
    return QFile::copy(ruta, *destino);
}
