#include "ui/widgets/mosaico_icono.h"

#include "ui/theme/iconos.h"

MosaicoIcono::MosaicoIcono(const QString &ligadura, const QColor &color, int lado, int tamanoIcono, QWidget *padre)
    : QLabel(padre), _color(color), _lado(lado)
{
    setFixedSize(lado, lado);
    setAlignment(Qt::AlignCenter);
    setPixmap(iconos::pixmap(ligadura, tamanoIcono, color));
    setAccessibleName(QString());
    _fondo = color;
    _fondo.setAlphaF(0.12);
    aplicarEstilo();
}

void MosaicoIcono::establecerFondo(const QColor &fondo)
{
    _fondo = fondo;
    aplicarEstilo();
}

void MosaicoIcono::aplicarEstilo()
{
    setStyleSheet(QStringLiteral("background: %1; border-radius: %2px;").arg(_fondo.name(QColor::HexArgb)).arg(_lado >= 44 ? 12 : 8));
}
