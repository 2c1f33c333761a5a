/*
 * Builds a centred screen with a secondary "Screen in construction" notice, a title in the
 * headline font and one filled button that runs the given callback. The stretches added first and
 * last keep the three items vertically centred.
 */
#include "features/provisionales/pantalla_provisional.h"

#include "ui/theme/app_theme.h"
#include "ui/widgets/botones.h"

#include <QLabel>
#include <QVBoxLayout>

PantallaProvisional::PantallaProvisional(const QString &nombreObjeto, const QString &titulo, const QString &textoBoton,
                                         std::function<void()> accion, QWidget *padre)
    : QWidget(padre)
{
    setObjectName(nombreObjeto);
    auto *l = new QVBoxLayout(this);
    l->addStretch();
    auto *marca = new QLabel(tr("Screen in construction"));
    marca->setProperty("rol", QStringLiteral("secundario"));
    marca->setAlignment(Qt::AlignCenter);
    l->addWidget(marca);
    auto *t = new QLabel(titulo);
    t->setFont(AppTheme::fuente(EstiloTexto::headlineSmall));
    t->setAlignment(Qt::AlignCenter);
    l->addWidget(t);
    l->addSpacing(24);
    auto *b = botones::relleno(textoBoton);
    b->setObjectName(QStringLiteral("botonProvisional"));
    // The callback is captured by value and checked first, so a click with an empty std::function
    // does nothing instead of throwing std::bad_function_call.
    connect(b, &QPushButton::clicked, this, [accion] {
        if (accion)
            accion();
    });
    l->addWidget(b, 0, Qt::AlignHCenter);
    l->addStretch();
}
