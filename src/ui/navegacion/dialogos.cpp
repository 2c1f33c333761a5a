#include "ui/navegacion/dialogos.h"

#include "ui/theme/app_theme.h"
#include "ui/widgets/botones.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

namespace dialogos {

DialogoApp::DialogoApp(const QString &titulo, QWidget *padre) : QDialog(padre)
{
    setWindowTitle(titulo);
    setMinimumWidth(320);
    setMaximumWidth(560);
    _layout = new QVBoxLayout(this);
    _layout->setContentsMargins(24, 24, 24, 16);
    _layout->setSpacing(16);
    auto *t = new QLabel(titulo);
    t->setObjectName(QStringLiteral("tituloDialogo"));
    t->setFont(AppTheme::fuente(EstiloTexto::headlineSmall));
    t->setWordWrap(true);
    _layout->addWidget(t);
    _botones = new QHBoxLayout;
    _botones->setSpacing(8);
    _botones->addStretch();
    _layout->addLayout(_botones);
}

void DialogoApp::establecerContenido(QWidget *contenido)
{
    _layout->insertWidget(_layout->count() - 1, contenido);
}

QPushButton *DialogoApp::agregarBoton(QPushButton *boton, bool aceptar, bool predeterminado)
{
    _botones->addWidget(boton);
    connect(boton, &QPushButton::clicked, this, aceptar ? &QDialog::accept : &QDialog::reject);
    if (predeterminado) {
        boton->setDefault(true);
        boton->setFocus();
    }
    return boton;
}

void DialogoApp::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const Paleta &tema = AppTheme::actual();
    p.fillRect(rect(), tema.oscuro ? tema.surfaceContainerHigh : tema.tarjeta);
}

bool confirmarEliminacion(QWidget *padre, const QString &titulo, const QString &mensaje)
{
    std::unique_ptr<DialogoApp> d(crearDialogoEliminacion(padre, titulo, mensaje));
    return d->exec() == QDialog::Accepted;
}

DialogoApp *crearDialogoEliminacion(QWidget *padre, const QString &titulo, const QString &mensaje)
{
    auto *dialogo = new DialogoApp(titulo, padre);
    DialogoApp &d = *dialogo;
    d.setObjectName(QStringLiteral("dialogoEliminar"));
    auto *m = new QLabel(mensaje);
    m->setObjectName(QStringLiteral("mensajeDialogo"));
    m->setWordWrap(true);
    m->setProperty("rol", QStringLiteral("secundario"));
    d.establecerContenido(m);
    auto *cancelar = d.agregarBoton(botones::texto(QCoreApplication::translate("dialogos", "Cancel")), false, true);
    cancelar->setObjectName(QStringLiteral("botonCancelar"));
    auto *eliminar = d.agregarBoton(botones::peligro(QCoreApplication::translate("dialogos", "Delete")), true);
    eliminar->setObjectName(QStringLiteral("botonEliminar"));
    return dialogo;
}

} // namespace dialogos
