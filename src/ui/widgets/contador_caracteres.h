#pragma once

#include <QLabel>

class QLineEdit;
class QPlainTextEdit;

// The "173 / 200" under a text input with a length limit: hidden while the
// text is short, shown from 80 % of the limit, in the error colour with
// "limit reached" at the limit, so text never stops growing without a word.
//
// A line edit is limited by its own maximum length (set here). A plain text
// edit is limited here: what is typed or pasted past the limit is refused
// where it was inserted, the rest of the text stays as it was.
class ContadorCaracteres : public QLabel {
    Q_OBJECT
public:
    ContadorCaracteres(QLineEdit *editor, int maximo, QWidget *padre = nullptr);
    ContadorCaracteres(QPlainTextEdit *editor, int maximo, QWidget *padre = nullptr);

    int maximo() const { return _maximo; }

private:
    void _construir();
    void _mostrar(qsizetype cantidad);

    int _maximo;
};
