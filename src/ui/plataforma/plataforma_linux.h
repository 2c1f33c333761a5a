#pragma once

#include "ui/plataforma/plataforma.h"

// The Linux side: Qt's file dialogs, Qt Multimedia for the camera, the
// desktop's default applications. Linux has no share sheet: sharing saves a
// copy where the user chooses.
class PlataformaLinux : public Plataforma {
public:
    std::optional<QString> elegirCarpeta(QWidget *padre, const QString &titulo) override;
    std::optional<QString> elegirArchivo(QWidget *padre, const QString &titulo, bool soloPdf) override;
    std::optional<QString> elegirArchivoGuardar(QWidget *padre, const QString &titulo, const QString &nombreSugerido) override;
    std::optional<QString> elegirImagen(QWidget *padre, FuenteImagen fuente) override;
    bool abrirConAplicacion(const QString &ruta) override;
    bool compartir(QWidget *padre, const QString &ruta, const QString &tipoMime, const QString &asunto, const QRect &origen) override;
};
