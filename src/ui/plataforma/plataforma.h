#pragma once

#include <QCoreApplication>
#include <QRect>
#include <QString>
#include <memory>
#include <optional>

class QWidget;

enum class FuenteImagen { camara, galeria };

// What the program asks of the operating system: choosers, the camera and
// pictures, opening a file with its default application, sharing a file.
// Screens reach it through Plataforma::actual(); tests put a fake in its place.
class Plataforma {
    Q_DECLARE_TR_FUNCTIONS(Plataforma)

public:
    virtual ~Plataforma() = default;

    virtual std::optional<QString> elegirCarpeta(QWidget *padre, const QString &titulo) = 0;
    // `soloPdf` limits the chooser to files ending in "pdf".
    virtual std::optional<QString> elegirArchivo(QWidget *padre, const QString &titulo, bool soloPdf) = 0;
    virtual std::optional<QString> elegirArchivoGuardar(QWidget *padre, const QString &titulo, const QString &nombreSugerido) = 0;
    // A picture from the camera or the gallery, as a file path; none when the
    // user cancels. Throws (ErrorOperacion) when the source cannot be used,
    // such as a machine without a camera.
    virtual std::optional<QString> elegirImagen(QWidget *padre, FuenteImagen fuente) = 0;
    virtual bool abrirConAplicacion(const QString &ruta) = 0;
    // Hands a file to the platform's sharing; false when the user cancelled.
    // Throws (ErrorOperacion) when the hand-over itself fails.
    virtual bool compartir(QWidget *padre, const QString &ruta, const QString &tipoMime, const QString &asunto, const QRect &origen) = 0;

    static Plataforma &actual();
    static void establecer(std::unique_ptr<Plataforma> plataforma);
};
