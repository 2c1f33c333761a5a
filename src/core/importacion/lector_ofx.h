#pragma once

#include "importacion/extracto.h"

#include <QByteArray>
#include <QString>

// OFX 1.x (SGML), 2.x (XML) and QFX statements, read with libofx.
class LectorOfx {
public:
    // Whether the start of a file looks like OFX: its header or root tag.
    static bool pareceOfx(const QByteArray &inicio);
    // libofx reads only from a path. Throws ErrorImportacion: noEsExtracto,
    // vacio, ilegible.
    static Extracto leer(const QString &ruta);
};
