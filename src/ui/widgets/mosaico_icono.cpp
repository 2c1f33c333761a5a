/*
 * Fixes a square size and appends to the icon label's existing stylesheet. The added rules set a
 * background of the icon colour at opacity `tinte` and the corner radius, keeping the base class's
 * own rules.
 */
#include "ui/widgets/mosaico_icono.h"

#include "ui/theme/colores.h"

MosaicoIcono::MosaicoIcono(const QString &ligadura, const QColor &color, int lado, int tamanoIcono, qreal tinte, int radio, QWidget *padre)
    : EtiquetaIcono(ligadura, tamanoIcono, color, padre)
{
    setFixedSize(lado, lado);
    setAlignment(Qt::AlignCenter);
    setStyleSheet(styleSheet() + QStringLiteral(" background: %1; border-radius: %2px;")
                                     .arg(colores::css(colores::conAlfa(color, tinte)))
                                     .arg(radio >= 0 ? radio : (lado >= 44 ? 12 : 10)));
}
