#include "database/base_datos.h"
#include "database/errores.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ordavi Finance"));
    QApplication::setOrganizationName(QStringLiteral("Ordavi"));

    QMainWindow ventana;
    ventana.setWindowTitle(QStringLiteral("Ordavi Finance"));
    ventana.setMinimumSize(400, 600);
    ventana.resize(1200, 820);
    auto *texto = new QLabel;
    texto->setAlignment(Qt::AlignCenter);
    texto->setWordWrap(true);
    texto->setTextInteractionFlags(Qt::TextSelectableByMouse);
    try {
        BaseDatos::instancia().db();
        texto->setText(QStringLiteral("Ordavi Finance"));
    } catch (const std::exception &e) {
        texto->setText(textoDeError(e));
    }
    ventana.setCentralWidget(texto);
    ventana.show();
    return app.exec();
}
