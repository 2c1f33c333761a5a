#pragma once

#include <QPlainTextEdit>
#include <QWidget>

// A few lines of free text (notes, a description) under their label, with
// the length limit and its counter. Tab leaves the field, as in a form.
class CampoNotas : public QWidget {
    Q_OBJECT
public:
    // `nombreObjeto` names the editor, which is what tests and screen
    // readers meet. The saved text goes in before the limit watches, so an
    // older, longer text is never cut on opening.
    CampoNotas(const QString &etiqueta, int maximo, int lineas, const QString &nombreObjeto, const QString &inicial = QString(),
               QWidget *padre = nullptr);

    QPlainTextEdit *editor() const { return _editor; }
    QString texto() const { return _editor->toPlainText(); }

private:
    QPlainTextEdit *_editor;
};
