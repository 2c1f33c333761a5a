#include "ui/widgets/limite_nombre.h"

#include "ui/widgets/campo_texto.h"
#include "ui/widgets/contador_caracteres.h"
#include "utilidades/nombres.h"

#include <QVBoxLayout>
#include <algorithm>

QWidget *limitarNombre(CampoTexto *campo, const QString &pedirAcortar)
{
    const int maximo = int(nombres::kLongitudMaxima);
    QLineEdit *editor = campo->editor();
    const QString guardado = editor->text();

    auto *bloque = new QWidget;
    bloque->setObjectName(QStringLiteral("bloqueNombre"));
    auto *l = new QVBoxLayout(bloque);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(2);
    l->addWidget(campo);
    // The counter sets the field's maximum length, which cuts a longer text:
    // the stored name is put back whole right after.
    auto *contador = new ContadorCaracteres(editor, maximo, bloque);
    contador->setObjectName(QStringLiteral("contadorNombre"));
    l->addWidget(contador);
    if (guardado.size() > maximo) {
        editor->setMaxLength(int(guardado.size()));
        editor->setText(guardado);
        editor->setCursorPosition(int(guardado.size()));
    }
    auto revisar = [campo, editor, maximo, pedirAcortar](const QString &texto) {
        // The room left shrinks as the name is shortened.
        if (editor->maxLength() > maximo)
            editor->setMaxLength(std::max(maximo, int(texto.size())));
        if (nombres::excede(texto))
            campo->establecerError(pedirAcortar);
        else if (campo->error() == pedirAcortar)
            campo->establecerError(QString());
    };
    revisar(guardado);
    QObject::connect(campo, &CampoTexto::textoCambiado, bloque, revisar);
    return bloque;
}
