/*
 * Builds stand-alone widgets for a page's loading and failed states, which the caller places and
 * owns. The error state stacks an icon, a selectable message and an optional retry button between
 * two stretches, which centre them vertically.
 */
#include "ui/widgets/estado_carga.h"

#include "ui/theme/app_theme.h"
#include "ui/theme/iconos.h"
#include "ui/widgets/botones.h"
#include "ui/widgets/indicador_progreso.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace estado_carga {

QWidget *cargando()
{
    auto *c = new QWidget;
    c->setObjectName(QStringLiteral("estadoCargando"));
    c->setAccessibleName(QCoreApplication::translate("Pagina", "Loading"));
    auto *l = new QVBoxLayout(c);
    l->addWidget(new IndicadorProgreso, 0, Qt::AlignCenter);
    return c;
}

QWidget *error(const QString &texto, std::function<void()> reintentar)
{
    auto *c = new QWidget;
    c->setObjectName(QStringLiteral("estadoError"));
    auto *l = new QVBoxLayout(c);
    l->setContentsMargins(32, 32, 32, 32);
    l->setSpacing(16);
    l->addStretch();
    l->addWidget(iconos::etiqueta(QStringLiteral("error"), 48, AppTheme::actual().error), 0, Qt::AlignHCenter);
    auto *etiqueta = new QLabel(texto);
    etiqueta->setObjectName(QStringLiteral("errorCarga"));
    etiqueta->setAlignment(Qt::AlignCenter);
    etiqueta->setWordWrap(true);
    // The message can be selected with the mouse so it can be copied.
    etiqueta->setTextInteractionFlags(Qt::TextSelectableByMouse);
    l->addWidget(etiqueta);
    // The Retry button is added only when a callable was given.
    if (reintentar) {
        auto *boton = botones::contorno(QCoreApplication::translate("Pagina", "Retry"));
        boton->setObjectName(QStringLiteral("botonReintentar"));
        // The callback is copied into the connection, whose context is the container, so the
        // connection ends when the container is destroyed.
        QObject::connect(boton, &QPushButton::clicked, c, [reintentar] { reintentar(); });
        l->addWidget(boton, 0, Qt::AlignHCenter);
    }
    l->addStretch();
    return c;
}

} // namespace estado_carga
