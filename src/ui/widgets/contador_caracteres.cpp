#include "ui/widgets/contador_caracteres.h"

#include "ui/theme/app_theme.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <memory>

namespace {
// The counter shows from this share of the limit on.
constexpr double kDesde = 0.8;
} // namespace

ContadorCaracteres::ContadorCaracteres(QLineEdit *editor, int maximo, QWidget *padre) : QLabel(padre), _maximo(maximo)
{
    _construir();
    editor->setMaxLength(maximo);
    connect(editor, &QLineEdit::textChanged, this, [this](const QString &t) { _mostrar(t.size()); });
    _mostrar(editor->text().size());
}

ContadorCaracteres::ContadorCaracteres(QPlainTextEdit *editor, int maximo, QWidget *padre) : QLabel(padre), _maximo(maximo)
{
    _construir();
    QTextDocument *documento = editor->document();
    // Where the last edit inserted, to refuse its end once the document has
    // settled (the text is changed again only after the change signals).
    auto insertado = std::make_shared<std::pair<int, int>>(0, 0);
    connect(documento, &QTextDocument::contentsChange, this,
            [insertado](int posicion, int, int agregados) { *insertado = {posicion, agregados}; });
    connect(editor, &QPlainTextEdit::textChanged, this, [this, documento, insertado] {
        // characterCount() counts the closing paragraph separator too.
        const int sobra = documento->characterCount() - 1 - _maximo;
        const auto [posicion, agregados] = *insertado;
        *insertado = {0, 0};
        if (sobra > 0 && agregados > 0) {
            const int quitar = std::min(sobra, agregados);
            QTextCursor cursor(documento);
            cursor.setPosition(posicion + agregados - quitar);
            cursor.setPosition(posicion + agregados, QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
            return; // the removal reports the final length
        }
        _mostrar(documento->characterCount() - 1);
    });
    _mostrar(documento->characterCount() - 1);
}

void ContadorCaracteres::_construir()
{
    setObjectName(QStringLiteral("contadorCaracteres"));
    setFont(AppTheme::fuente(EstiloTexto::bodySmall));
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setContentsMargins(0, 0, 16, 0);
}

void ContadorCaracteres::_mostrar(qsizetype cantidad)
{
    const bool cerca = cantidad >= qsizetype(_maximo * kDesde);
    const bool lleno = cantidad >= _maximo;
    setText(lleno ? tr("%1 / %2 · limit reached").arg(cantidad).arg(_maximo) : QStringLiteral("%1 / %2").arg(cantidad).arg(_maximo));
    setAccessibleName(tr("%1 of %2 characters").arg(cantidad).arg(_maximo));
    setProperty("rol", lleno ? QStringLiteral("error") : QStringLiteral("secundario"));
    style()->unpolish(this);
    style()->polish(this);
    // Shown with its parent once it has one; never as a window of its own.
    if (!cerca)
        hide();
    else if (parentWidget())
        show();
}
