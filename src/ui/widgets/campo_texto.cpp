/*
 * Draws an outlined text field: a QLineEdit in a vertical layout with an error label under it, and
 * a mouse-transparent CapaCampo child over the whole widget that paints the label, prefix and icon
 * through CampoTexto::pintarCapa. Text changes, focus changes and setters all lead to
 * actualizarMargenes or to a repaint of the layer. The editor's left text margin is set from the
 * same icon and prefix widths the layer uses when it draws. Whether the label floats is worked out
 * each time from focus and text, not stored.
 */
#include "ui/widgets/campo_texto.h"

#include "ui/theme/app_theme.h"
#include "ui/theme/iconos.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QVBoxLayout>

namespace {
constexpr int kAltoEtiqueta = 8; // room above the field for the floating label
}

// Drawn above the editor: the resting or floating label, the prefix and the icon.
class CapaCampo : public QWidget {
public:
    explicit CapaCampo(CampoTexto *campo) : QWidget(campo), _campo(campo)
    {
        // Clicks pass through to the editor beneath, so the layer never takes input.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        _campo->pintarCapa(p);
    }

private:
    CampoTexto *_campo;
};

CampoTexto::CampoTexto(const QString &etiqueta, QWidget *padre) : QWidget(padre), _etiqueta(etiqueta)
{
    auto *l = new QVBoxLayout(this);
    // The top margin leaves space for the floating label, which is drawn centred on the editor's
    // top edge and so reaches above it.
    l->setContentsMargins(0, kAltoEtiqueta, 0, 0);
    l->setSpacing(4);
    _editor = new QLineEdit(this);
    _editor->setAccessibleName(etiqueta);
    _editor->setMinimumHeight(52);
    _editor->installEventFilter(this);
    l->addWidget(_editor);
    _textoError = new QLabel(this);
    _textoError->setObjectName(QStringLiteral("textoError"));
    _textoError->setProperty("rol", QStringLiteral("error"));
    _textoError->setFont(AppTheme::fuente(EstiloTexto::bodySmall));
    _textoError->setWordWrap(true);
    _textoError->setContentsMargins(16, 0, 16, 0);
    _textoError->hide();
    l->addWidget(_textoError);
    // Margins are recomputed on every text change because the prefix takes room only while the
    // label floats, and emptying the text can end that.
    connect(_editor, &QLineEdit::textChanged, this, [this](const QString &t) {
        actualizarMargenes();
        emit textoCambiado(t);
    });
    connect(_editor, &QLineEdit::returnPressed, this, &CampoTexto::confirmado);
    setFocusProxy(_editor);
    _capa = new CapaCampo(this);
    // Raised so the layer is stacked above the editor and the error label it covers.
    _capa->raise();
}

void CampoTexto::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // The layer covers the whole widget, including the strip above the editor where the floating
    // label sits.
    _capa->setGeometry(rect());
}

void CampoTexto::establecerEtiqueta(const QString &etiqueta)
{
    _etiqueta = etiqueta;
    _editor->setAccessibleName(etiqueta);
    _capa->update();
}

void CampoTexto::establecerPrefijo(const QString &prefijo)
{
    _prefijo = prefijo;
    actualizarMargenes();
}

void CampoTexto::establecerPista(const QString &pista)
{
    _pista = pista;
    // The hint shows only while the label floats, so it never overlaps the resting label.
    _editor->setPlaceholderText(flotando() ? pista : QString());
}

void CampoTexto::establecerIcono(const QString &ligadura)
{
    _icono = ligadura;
    actualizarMargenes();
}

void CampoTexto::establecerError(const QString &error)
{
    _error = error;
    _textoError->setText(error);
    _textoError->setVisible(!error.isEmpty());
    _editor->setProperty("error", !error.isEmpty());
    // Unpolishing and polishing again makes the style sheet re-read the changed error property.
    _editor->style()->unpolish(_editor);
    _editor->style()->polish(_editor);
    // The error also becomes the accessible description, so a screen reader announces it with the
    // field.
    _editor->setAccessibleDescription(error);
    _capa->update();
}

bool CampoTexto::flotando() const
{
    return _editor->hasFocus() || !_editor->text().isEmpty();
}

void CampoTexto::actualizarMargenes()
{
    const QFontMetrics fm(_editor->font());
    int izquierda = 0;
    // 32 matches the step pintarCapa takes past the icon; with an icon and a floating prefix "$ "
    // the margin is 32 plus the prefix's advance.
    if (!_icono.isEmpty())
        izquierda += 32;
    if (!_prefijo.isEmpty() && flotando())
        izquierda += fm.horizontalAdvance(_prefijo);
    _editor->setTextMargins(izquierda, 0, 0, 0);
    if (_capa)
        _capa->update();
}

bool CampoTexto::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == _editor) {
        if (evento->type() == QEvent::FocusIn || evento->type() == QEvent::FocusOut) {
            // On focus-in the hint shows even in an empty field; on focus-out it stays only while
            // text remains, since otherwise the resting label returns.
            _editor->setPlaceholderText(flotando() || evento->type() == QEvent::FocusIn ? _pista : QString());
            actualizarMargenes();
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

void CampoTexto::pintarCapa(QPainter &p)
{
    const Paleta &tema = AppTheme::actual();
    p.setRenderHint(QPainter::Antialiasing);
    const QRect campo = _editor->geometry();
    const bool error = !_error.isEmpty();
    QColor colorEtiqueta = error ? tema.error : (_editor->hasFocus() ? tema.primary : tema.onSurfaceVariant);
    int x = campo.left() + 16;
    if (!_icono.isEmpty()) {
        p.setFont(iconos::fuente(20));
        p.setPen(tema.onSurfaceVariant);
        p.drawText(QRect(x - 2, campo.top(), 24, campo.height()), Qt::AlignCenter, _icono);
        x += 32;
    }
    if (flotando()) {
        QFont f = AppTheme::fuente(EstiloTexto::bodySmall);
        p.setFont(f);
        const QFontMetrics fm(f);
        const int ancho = fm.horizontalAdvance(_etiqueta);
        // The box is centred on the editor's top edge, 8 px wider than the text, and filled with
        // the field colour so it blanks the outline behind the label.
        const QRect caja(campo.left() + 12, campo.top() - fm.height() / 2, ancho + 8, fm.height());
        p.fillRect(caja, tema.campoRelleno);
        p.setPen(colorEtiqueta);
        p.drawText(caja, Qt::AlignCenter, _etiqueta);
        if (!_prefijo.isEmpty()) {
            p.setFont(_editor->font());
            p.setPen(tema.onSurfaceVariant);
            // The prefix starts at the same x as the text margin, so typed text follows right
            // after it.
            p.drawText(QRect(x, campo.top(), 200, campo.height()), Qt::AlignVCenter | Qt::AlignLeft, _prefijo);
        }
    } else {
        p.setFont(AppTheme::fuente(EstiloTexto::bodyLarge));
        p.setPen(error ? tema.error : tema.onSurfaceVariant);
        // The resting label spans the field less 16 px of right padding, in the larger body font
        // and in the error colour when there is an error.
        p.drawText(QRect(x, campo.top(), campo.width() - (x - campo.left()) - 16, campo.height()), Qt::AlignVCenter | Qt::AlignLeft, _etiqueta);
    }
}
