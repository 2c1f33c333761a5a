#include "features/configuracion/pantalla_error_inicio.h"

#include "ui/theme/app_theme.h"
#include "ui/theme/iconos.h"
#include "ui/widgets/cuerpo_centrado.h"
#include "ui/widgets/tarjeta_app.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

PantallaErrorInicio::PantallaErrorInicio(const QString &error, QWidget *padre) : QWidget(padre)
{
    setObjectName(QStringLiteral("pantallaErrorInicio"));
    const Paleta &tema = AppTheme::actual();

    auto *columna = new QWidget;
    auto *l = new QVBoxLayout(columna);
    l->setContentsMargins(24, 24, 24, 24);
    l->setSpacing(16);
    l->addStretch();
    l->addWidget(iconos::etiqueta(QStringLiteral("error"), 64, tema.error), 0, Qt::AlignHCenter);

    auto *mensaje = new QWidget;
    auto *lm = new QVBoxLayout(mensaje);
    lm->setContentsMargins(0, 0, 0, 0);
    lm->setSpacing(12);
    auto *titulo = new QLabel(tr("Failed to Start"));
    titulo->setObjectName(QStringLiteral("tituloError"));
    titulo->setFont(AppTheme::fuente(EstiloTexto::titleLarge));
    titulo->setAlignment(Qt::AlignCenter);
    lm->addWidget(titulo);
    auto *texto = new QLabel(tr("The application could not start. Please close the app and reopen it. If the problem persists, contact support."));
    texto->setObjectName(QStringLiteral("mensajeError"));
    texto->setProperty("rol", QStringLiteral("secundario"));
    texto->setAlignment(Qt::AlignCenter);
    texto->setWordWrap(true);
    lm->addWidget(texto);
    l->addWidget(new TarjetaApp(mensaje));

    auto *detalles = new QWidget;
    auto *ld = new QVBoxLayout(detalles);
    ld->setContentsMargins(0, 0, 0, 0);
    ld->setSpacing(12);
    auto *expandir = new QPushButton(QStringLiteral("▸  ") + tr("Technical details"));
    expandir->setObjectName(QStringLiteral("botonDetalles"));
    expandir->setAccessibleName(tr("Technical details"));
    expandir->setCheckable(true);
    expandir->setStyleSheet(QStringLiteral("QPushButton { text-align: left; padding: 4px 0; color: %1; font-size: 15px; font-weight: 600; }").arg(tema.texto.name()));
    ld->addWidget(expandir);
    auto *tecnico = new QLabel(error);
    tecnico->setObjectName(QStringLiteral("detalleTecnico"));
    tecnico->setWordWrap(true);
    tecnico->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    tecnico->setFocusPolicy(Qt::StrongFocus);
    QColor fondo = tema.oscuro ? tema.surfaceContainerHigh : tema.surfaceContainerLow;
    tecnico->setStyleSheet(QStringLiteral("QLabel { font-family: monospace; font-size: 13px; color: %1; background: %2; border: 1px solid %3; border-radius: 8px; padding: 12px; }")
                               .arg(tema.error.name(), fondo.name(), tema.outline.name()));
    tecnico->hide();
    ld->addWidget(tecnico);
    connect(expandir, &QPushButton::toggled, this, [expandir, tecnico](bool abierto) {
        tecnico->setVisible(abierto);
        expandir->setText((abierto ? QStringLiteral("▾  ") : QStringLiteral("▸  ")) + tr("Technical details"));
    });
    l->addWidget(new TarjetaApp(detalles));
    l->addStretch();

    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(new CuerpoCentrado(columna));
    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->addWidget(scroll);
}
