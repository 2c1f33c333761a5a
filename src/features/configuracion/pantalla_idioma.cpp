/*
 * Shows the first-start language choice: two large buttons, each worded in its own language, call
 * back with "en" or "es". elegir ignores repeat calls and disables both buttons while the callback
 * runs. It restores them afterwards only if the screen still exists.
 */
#include "features/configuracion/pantalla_idioma.h"

#include "ui/theme/app_theme.h"
#include "ui/widgets/botones.h"
#include "ui/widgets/cuerpo_centrado.h"

#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

PantallaIdioma::PantallaIdioma(std::function<void(const QString &)> alElegir, QWidget *padre)
    : QWidget(padre), _alElegir(std::move(alElegir))
{
    setObjectName(QStringLiteral("pantallaIdioma"));
    const Paleta &tema = AppTheme::actual();
    auto *columna = new QWidget;
    auto *l = new QVBoxLayout(columna);
    l->setContentsMargins(32, 32, 32, 32);
    l->setSpacing(0);
    l->addStretch();
    auto *emoji = new QLabel(QStringLiteral("💰"));
    QFont fe(QStringLiteral("Noto Color Emoji"));
    fe.setPixelSize(72);
    emoji->setFont(fe);
    emoji->setAlignment(Qt::AlignCenter);
    l->addWidget(emoji);
    l->addSpacing(16);
    auto *nombre = new QLabel(QStringLiteral("Ordavi Finance"));
    nombre->setObjectName(QStringLiteral("nombreProducto"));
    nombre->setFont(AppTheme::fuente(EstiloTexto::headlineLarge));
    nombre->setStyleSheet(QStringLiteral("color: %1;").arg(tema.primary.name()));
    nombre->setAlignment(Qt::AlignCenter);
    l->addWidget(nombre);
    l->addSpacing(6);
    auto *marca = new QLabel(QStringLiteral("Brenvik Software"));
    marca->setFont(AppTheme::fuente(EstiloTexto::labelSmall));
    marca->setProperty("rol", QStringLiteral("secundario"));
    marca->setAlignment(Qt::AlignCenter);
    l->addWidget(marca);
    l->addSpacing(48);
    // Both labels stay in their own language whatever the interface is.
    _ingles = botones::relleno(QStringLiteral("Continue in English"));
    _ingles->setObjectName(QStringLiteral("botonIngles"));
    _ingles->setMinimumHeight(52);
    l->addWidget(_ingles);
    l->addSpacing(12);
    _espanol = botones::pildora(QStringLiteral("Continuar en Español"));
    _espanol->setObjectName(QStringLiteral("botonEspanol"));
    _espanol->setMinimumHeight(52);
    l->addWidget(_espanol);
    l->addStretch();
    // Caps the column's width; the stretches on both sides of the horizontal layout below keep it
    // centered.
    columna->setMaximumWidth(440);
    connect(_ingles, &QPushButton::clicked, this, [this] { elegir(QStringLiteral("en")); });
    connect(_espanol, &QPushButton::clicked, this, [this] { elegir(QStringLiteral("es")); });

    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *centro = new QWidget;
    auto *lc = new QHBoxLayout(centro);
    lc->addStretch();
    lc->addWidget(columna, 1);
    lc->addStretch();
    scroll->setWidget(centro);
    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->addWidget(scroll);
    // Focus given to the screen is passed on to the English button.
    setFocusProxy(_ingles);
}

void PantallaIdioma::elegir(const QString &codigo)
{
    // A choice arriving while another is in progress is ignored, including one made from inside
    // the callback.
    if (_ocupada)
        return;
    _ocupada = true;
    _ingles->setEnabled(false);
    _espanol->setEnabled(false);
    // The callback may delete this screen. The guarded pointer then becomes null, and no member is
    // touched afterwards.
    QPointer<PantallaIdioma> yo(this);
    if (_alElegir)
        _alElegir(codigo);
    // If the screen survives the callback, both buttons come back so a choice can be made again.
    if (yo) {
        _ocupada = false;
        _ingles->setEnabled(true);
        _espanol->setEnabled(true);
    }
}
