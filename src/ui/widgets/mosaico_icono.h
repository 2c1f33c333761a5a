#pragma once

#include "ui/theme/etiqueta_icono.h"

// A square tile with rounded corners holding one icon, tinted with the
// icon's own colour. Decoration for a screen reader, as every icon.
class MosaicoIcono : public EtiquetaIcono {
    Q_OBJECT
public:
    // `tinte` is the tile's opacity of the colour; a negative `radio` picks
    // the corners by the size (12 from 44 up, else 10).
    MosaicoIcono(const QString &ligadura, const QColor &color, int lado, int tamanoIcono, qreal tinte = 0.12, int radio = -1,
                 QWidget *padre = nullptr);
};
