/*
 * Builds a labelled multi-line editor whose height is fixed to a given number of lines, with a
 * character counter under it that enforces the limit.
 */
#include "ui/widgets/campo_notas.h"

#include "ui/widgets/contador_caracteres.h"
#include "ui/widgets/etiquetas.h"

#include <QVBoxLayout>

CampoNotas::CampoNotas(const QString &etiqueta, int maximo, int lineas, const QString &nombreObjeto, const QString &inicial,
                       QWidget *padre)
    : QWidget(padre), _editor(new QPlainTextEdit)
{
    setObjectName(nombreObjeto + QStringLiteral("Bloque"));
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(4);
    auto *titulo = etiquetas::secundaria(etiqueta, EstiloTexto::labelMedium);
    // The label is the editor's buddy, so the label's mnemonic moves focus to the editor.
    titulo->setBuddy(_editor);
    l->addWidget(titulo);
    _editor->setObjectName(nombreObjeto);
    _editor->setAccessibleName(etiqueta);
    _editor->setTabChangesFocus(true);
    _editor->setPlainText(inicial);
    // The height is the line count times the font's line spacing, plus 20 for frame and padding;
    // for example, 4 lines at 17 px spacing gives 88.
    _editor->setFixedHeight(lineas * QFontMetrics(_editor->font()).lineSpacing() + 20);
    l->addWidget(_editor);
    l->addWidget(new ContadorCaracteres(_editor, maximo, this), 0, Qt::AlignRight);
}
