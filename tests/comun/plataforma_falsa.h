#pragma once

#include "ui/navegacion/texto_error.h"
#include "ui/plataforma/plataforma.h"

#include <QList>
#include <QStringList>
#include <optional>

// Stands in for the operating system in tests: answers what the test set,
// and records what was asked.
class PlataformaFalsa : public Plataforma {
public:
    std::optional<QString> carpeta;
    std::optional<QString> archivo;
    std::optional<QString> archivoGuardar;
    std::optional<QString> imagen;
    bool abrirResultado = true;
    bool compartirResultado = true;
    // When set, the call throws with this text, as the real platform does (a machine
    // without a camera, a failed copy).
    std::optional<QString> errorImagen;
    std::optional<QString> errorCompartir;

    QStringList llamadas;
    QStringList abiertos;
    QStringList compartidos;
    QList<FuenteImagen> fuentesPedidas;
    bool ultimoSoloPdf = false;
    QStringList tiposCompartidos;
    QStringList asuntosCompartidos;
    QList<QRect> origenesCompartidos;

    std::optional<QString> elegirCarpeta(QWidget *, const QString &) override
    {
        llamadas << QStringLiteral("elegirCarpeta");
        return carpeta;
    }
    std::optional<QString> elegirArchivo(QWidget *, const QString &, bool soloPdf) override
    {
        llamadas << QStringLiteral("elegirArchivo");
        ultimoSoloPdf = soloPdf;
        return archivo;
    }
    std::optional<QString> elegirArchivoGuardar(QWidget *, const QString &, const QString &) override
    {
        llamadas << QStringLiteral("elegirArchivoGuardar");
        return archivoGuardar;
    }
    std::optional<QString> elegirImagen(QWidget *, FuenteImagen fuente) override
    {
        llamadas << QStringLiteral("elegirImagen");
        fuentesPedidas << fuente;
        if (errorImagen)
            throw ErrorMostrable(*errorImagen);
        return imagen;
    }
    bool abrirConAplicacion(const QString &ruta) override
    {
        llamadas << QStringLiteral("abrirConAplicacion");
        abiertos << ruta;
        return abrirResultado;
    }
    bool compartir(QWidget *, const QString &ruta, const QString &tipoMime, const QString &asunto, const QRect &origen) override
    {
        llamadas << QStringLiteral("compartir");
        compartidos << ruta;
        tiposCompartidos << tipoMime;
        asuntosCompartidos << asunto;
        origenesCompartidos << origen;
        if (errorCompartir)
            throw ErrorMostrable(*errorCompartir);
        return compartirResultado;
    }

    // Installs a new fake as the platform and returns it.
    static PlataformaFalsa *instalar()
    {
        auto falsa = std::make_unique<PlataformaFalsa>();
        PlataformaFalsa *p = falsa.get();
        Plataforma::establecer(std::move(falsa));
        return p;
    }
};
