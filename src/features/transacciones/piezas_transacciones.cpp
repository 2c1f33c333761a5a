#include "features/transacciones/piezas_transacciones.h"

#include "ui/navegacion/hoja_inferior.h"
#include "ui/navegacion/navegador.h"
#include "ui/navegacion/pagina.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/iconos.h"
#include "ui/widgets/botones.h"
#include "ui/widgets/indicador_progreso.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace piezas {

namespace {
QString t(const char *texto) { return QCoreApplication::translate("piezas", texto); }
} // namespace

QString formatearTamano(qint64 bytes)
{
    if (bytes < 1024)
        return QStringLiteral("%1 B").arg(bytes);
    if (bytes >= 1024 * 1024)
        return QStringLiteral("%1 MB").arg(double(bytes) / (1024.0 * 1024.0), 0, 'f', 1);
    return QStringLiteral("%1 KB").arg(double(bytes) / 1024.0, 0, 'f', 1);
}

void abrirPagina(QWidget *desde, Pagina *pagina, std::function<void(bool)> alCerrar)
{
    if (Navegador *nav = Navegador::de(desde)) {
        nav->empujar(pagina, std::move(alCerrar));
        return;
    }
    pagina->setAttribute(Qt::WA_DeleteOnClose);
    pagina->resize(desde->window()->size());
    QObject::connect(pagina, &Pagina::cerrada, pagina, [pagina, alCerrar](bool resultado) {
        pagina->close();
        if (alCerrar)
            alCerrar(resultado);
    });
    pagina->show();
}

void abrirHojaAdjuntar(QWidget *origen, std::function<void(FuenteImagen)> alElegirImagen, std::function<void()> alElegirPdf)
{
    const Paleta &tema = AppTheme::actual();
    auto *contenido = new QWidget;
    contenido->setObjectName(QStringLiteral("hojaAdjuntar"));
    auto *l = new QVBoxLayout(contenido);
    l->setContentsMargins(16, 0, 16, 8);
    l->setSpacing(4);
    auto hoja = std::make_shared<QPointer<HojaInferior>>();
    QPointer<QWidget> dueno(origen);
    auto opcion = [&](const char *nombreObjeto, const QString &icono, const QString &texto, std::function<void()> accion) {
        auto *b = botones::texto(texto);
        b->setObjectName(QString::fromLatin1(nombreObjeto));
        b->setIcon(iconos::icono(icono, 24, tema.primary));
        b->setIconSize(QSize(24, 24));
        b->setStyleSheet(QStringLiteral("QPushButton { text-align: left; padding: 14px 16px; color: %1; font-size: 15px; font-weight: 500; }")
                             .arg(tema.texto.name()));
        QObject::connect(b, &QPushButton::clicked, b, [hoja, dueno, accion] {
            if (*hoja)
                (*hoja)->cerrar();
            // The sheet is closing; the chooser opens once this click is over.
            QTimer::singleShot(0, dueno.data(), [dueno, accion] {
                if (dueno && accion)
                    accion();
            });
        });
        l->addWidget(b);
    };
    opcion("opcionCamara", QStringLiteral("photo_camera"), t(QT_TRANSLATE_NOOP("piezas", "Camera")),
           [alElegirImagen] { alElegirImagen(FuenteImagen::camara); });
    opcion("opcionGaleria", QStringLiteral("photo_library"), t(QT_TRANSLATE_NOOP("piezas", "Gallery")),
           [alElegirImagen] { alElegirImagen(FuenteImagen::galeria); });
    opcion("opcionPdf", QStringLiteral("picture_as_pdf"), t(QT_TRANSLATE_NOOP("piezas", "PDF / File")), std::move(alElegirPdf));
    *hoja = HojaInferior::abrir(origen, contenido);
}

void reemplazarContenido(QScrollArea *area, QWidget *nuevo)
{
    if (QWidget *viejo = area->takeWidget()) {
        viejo->hide();
        viejo->deleteLater();
    }
    area->setWidget(nuevo);
}

QLabel *mosaicoIcono(const QString &ligadura, const QColor &color, int lado, int tamanoIcono, QWidget *padre)
{
    auto *m = iconos::etiqueta(ligadura, tamanoIcono, color, padre);
    m->setFixedSize(lado, lado);
    m->setAlignment(Qt::AlignCenter);
    QColor fondo = color;
    fondo.setAlphaF(0.12);
    m->setStyleSheet(m->styleSheet() + QStringLiteral(" background: %1; border-radius: %2px;")
                                           .arg(fondo.name(QColor::HexArgb))
                                           .arg(lado >= 44 ? 12 : 10));
    return m;
}

BotonFlotante::BotonFlotante(const QString &ligadura, const QString &descripcion, QWidget *padre)
    : QToolButton(padre), _ligadura(ligadura)
{
    setToolTip(descripcion);
    setAccessibleName(descripcion);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(56, 56);
    auto *indicador = new IndicadorProgreso(22, 2.5, this);
    indicador->establecerColor(AppTheme::actual().onPrimaryContainer);
    indicador->setGeometry(17, 17, 22, 22);
    indicador->hide();
    _indicador = indicador;
    padre->installEventFilter(this);
    colocar();
    raise();
}

void BotonFlotante::establecerOcupado(bool ocupado)
{
    _indicador->setVisible(ocupado);
    setEnabled(!ocupado);
    update();
}

bool BotonFlotante::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == parentWidget() && evento->type() == QEvent::Resize)
        colocar();
    return QToolButton::eventFilter(objeto, evento);
}

void BotonFlotante::colocar()
{
    if (QWidget *p = parentWidget())
        move(p->width() - width() - 20, p->height() - height() - 20);
}

void BotonFlotante::paintEvent(QPaintEvent *)
{
    const Paleta &tema = AppTheme::actual();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF caja = QRectF(rect()).adjusted(2, 2, -2, -2);
    for (int i = 3; i >= 1; --i) {
        QColor sombra(0, 0, 0, 14);
        p.setPen(Qt::NoPen);
        p.setBrush(sombra);
        p.drawRoundedRect(caja.translated(0, 1).adjusted(-i * 0.6, -i * 0.6 + 1, i * 0.6, i * 0.6 + 1), 16 + i, 16 + i);
    }
    QColor fondo = tema.primaryContainer;
    if (underMouse() || hasFocus())
        fondo = tema.oscuro ? fondo.lighter(115) : fondo.darker(106);
    p.setBrush(fondo);
    p.setPen(hasFocus() ? QPen(tema.primary, 2) : Qt::NoPen);
    p.drawRoundedRect(caja, 16, 16);
    if (!_indicador->isVisible()) {
        p.setFont(iconos::fuente(26));
        p.setPen(isEnabled() ? tema.onPrimaryContainer : tema.onSurfaceVariant);
        p.drawText(rect(), Qt::AlignCenter, _ligadura);
    }
}

} // namespace piezas
