#include "ui/widgets/campo_lista.h"

#include "ui/theme/app_theme.h"
#include "ui/theme/iconos.h"
#include "ui/widgets/etiqueta_linea.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStylePainter>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>

namespace {


// The current value, or the placeholder when nothing is chosen, cut to the
// width the style leaves for text.
QString textoAjustado(const QComboBox *combo, QStyleOptionComboBox &opcion)
{
    QString texto = opcion.currentText;
    if (combo->currentIndex() < 0 && !combo->placeholderText().isEmpty())
        texto = combo->placeholderText();
    const QRect campo = combo->style()->subControlRect(QStyle::CC_ComboBox, &opcion, QStyle::SC_ComboBoxEditField, combo);
    return combo->fontMetrics().elidedText(texto, Qt::ElideRight, std::max(0, campo.width() - 4));
}

class ComboLista : public QComboBox {
public:
    explicit ComboLista(QWidget *padre) : QComboBox(padre)
    {
        setMaxVisibleItems(CampoLista::kFilasVisibles);
        setMinimumHeight(50);
        // Beside another field in a row, each takes its share of the width
        // whatever the length of its names; long ones end in "…".
        setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        setMinimumContentsLength(4);
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        // Scrolling past a field must not take the focus.
        setFocusPolicy(Qt::StrongFocus);
        // The theme draws no arrow: a chevron says it opens a list.
        _flecha = iconos::etiqueta(QStringLiteral("expand_more"), 22, AppTheme::actual().onSurfaceVariant, this);
        _flecha->setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    QString textoVisible() const
    {
        QStyleOptionComboBox opcion;
        initStyleOption(&opcion);
        return textoAjustado(this, opcion);
    }

    QSize minimumSizeHint() const override { return QSize(96, QComboBox::minimumSizeHint().height()); }

    void showPopup() override
    {
        QComboBox::showPopup();
        _correcciones = 0;
        if (!_vigilada) {
            view()->viewport()->installEventFilter(this);
            _vigilada = true;
        }
        ajustarLista();
    }

    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        // The list's frame and padding are known only once its window has its
        // size: the height is corrected then, by what the rows still miss.
        if (_vigilada && objeto == view()->viewport() && evento->type() == QEvent::Resize && view()->isVisible()
            && _correcciones < 3) {
            ++_correcciones;
            const int falta = altoDeseado() - view()->viewport()->height();
            if (falta != 0)
                redimensionar(view()->window()->height() + falta);
        }
        return QComboBox::eventFilter(objeto, evento);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QStylePainter pintor(this);
        pintor.setPen(palette().color(QPalette::Text));
        QStyleOptionComboBox opcion;
        initStyleOption(&opcion);
        pintor.drawComplexControl(QStyle::CC_ComboBox, opcion);
        if (currentIndex() < 0 && !placeholderText().isEmpty())
            opcion.palette.setBrush(QPalette::ButtonText, opcion.palette.placeholderText());
        opcion.currentText = textoAjustado(this, opcion);
        pintor.drawControl(QStyle::CE_ComboBoxLabel, opcion);
    }

    void resizeEvent(QResizeEvent *e) override
    {
        QComboBox::resizeEvent(e);
        _flecha->move(width() - _flecha->width() - 12, (height() - _flecha->height()) / 2);
    }

    // A wheel turned over the field scrolls the form around it: it must never
    // change a choice the user is scrolling past.
    void wheelEvent(QWheelEvent *e) override
    {
        for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
            if (auto *area = qobject_cast<QAbstractScrollArea *>(w)) {
                QCoreApplication::sendEvent(area->verticalScrollBar(), e);
                e->accept();
                return;
            }
        }
        e->ignore();
    }

private:
    // The height of the rows the list shows at once.
    int altoDeseado() const
    {
        const int filas = std::min(count(), maxVisibleItems());
        int alto = 0;
        for (int i = 0; i < filas; ++i)
            alto += std::max(view()->sizeHintForRow(i), 1);
        return alto;
    }

    // Qt sizes the list without the style sheet's padding and border (two
    // entries showed as one and a half), and with the theme's popup style it
    // ignores the visible-items limit. The list gets room for its entries,
    // up to kFilasVisibles, inside the screen.
    void ajustarLista()
    {
        QAbstractItemView *vista = view();
        QWidget *contenedor = vista->window();
        if (!contenedor || contenedor == window() || count() == 0)
            return;
        const int marco = contenedor->height() - vista->viewport()->height();
        redimensionar(altoDeseado() + std::max(0, marco));
    }

    // Gives the list's window `alto`, inside the screen: below the field when
    // it fits, else above it, else as low as it goes.
    void redimensionar(int alto)
    {
        QWidget *contenedor = view()->window();
        if (!contenedor || contenedor == window() || alto == contenedor->height())
            return;
        const QRect zona = contenedor->screen() ? contenedor->screen()->availableGeometry() : QRect();
        QRect geometria = contenedor->geometry();
        if (zona.isValid()) {
            alto = std::min(alto, zona.height());
            geometria.setHeight(alto);
            const QPoint abajo = mapToGlobal(QPoint(0, height()));
            const QPoint arriba = mapToGlobal(QPoint(0, 0));
            if (abajo.y() + alto <= zona.bottom() + 1)
                geometria.moveTop(abajo.y());
            else if (arriba.y() - alto >= zona.top())
                geometria.moveBottom(arriba.y() - 1);
            else
                geometria.moveBottom(zona.bottom());
        } else {
            geometria.setHeight(alto);
        }
        contenedor->setGeometry(geometria);
        view()->scrollTo(view()->currentIndex());
    }

    bool _vigilada = false;
    int _correcciones = 0;
    QLabel *_flecha;
};

// On Linux Qt names a drop-down by its current value; a screen reader should
// say the field's label ("Category") and read the value as its value. Every
// drop-down of the application, in a CampoLista or not, is read this way.
class AccesibleCampoLista : public QAccessibleWidget {
public:
    explicit AccesibleCampoLista(QComboBox *combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {}

    QString text(QAccessible::Text tipo) const override
    {
        switch (tipo) {
        case QAccessible::Name:
            // One with no label of its own keeps Qt's name, its value.
            return combo()->accessibleName().isEmpty() ? valor() : combo()->accessibleName();
        case QAccessible::Value:
            return valor();
        case QAccessible::Description:
            return combo()->accessibleDescription();
        default:
            return QAccessibleWidget::text(tipo);
        }
    }

    int childCount() const override { return 1; }
    QAccessibleInterface *child(int indice) const override
    {
        return indice == 0 ? QAccessible::queryAccessibleInterface(combo()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *hijo) const override
    {
        return hijo && hijo->object() == combo()->view() ? 0 : -1;
    }

    QStringList actionNames() const override { return QStringList{showMenuAction()} + QAccessibleWidget::actionNames(); }
    void doAction(const QString &accion) override
    {
        if (accion == showMenuAction() || accion == pressAction())
            combo()->showPopup();
        else
            QAccessibleWidget::doAction(accion);
    }

private:
    QComboBox *combo() const { return static_cast<QComboBox *>(object()); }
    QString valor() const { return combo()->currentIndex() < 0 ? combo()->placeholderText() : combo()->currentText(); }
};

QAccessibleInterface *fabricaAccesible(const QString &, QObject *objeto)
{
    if (auto *combo = qobject_cast<QComboBox *>(objeto); combo)
        return new AccesibleCampoLista(combo);
    return nullptr;
}

} // namespace

void CampoLista::instalarAccesibilidad()
{
    static const bool instalada = [] {
        QAccessible::installFactory(fabricaAccesible);
        return true;
    }();
    Q_UNUSED(instalada);
}

CampoLista::CampoLista(const QString &etiqueta, const QString &nombreObjeto, QWidget *padre) : QWidget(padre)
{
    instalarAccesibilidad();

    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(6);
    // A caption longer than a narrow field ends in "…" rather than cut.
    _etiqueta = new EtiquetaLinea(etiqueta);
    _etiqueta->setFont(AppTheme::fuente(EstiloTexto::bodySmall));
    _etiqueta->setProperty("rol", QStringLiteral("secundario"));
    _etiqueta->setContentsMargins(4, 0, 0, 0);
    l->addWidget(_etiqueta);
    _combo = new ComboLista(this);
    _combo->setObjectName(nombreObjeto);
    _combo->setAccessibleName(etiqueta);
    _etiqueta->setBuddy(_combo);
    l->addWidget(_combo);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    connect(_combo, &QComboBox::currentIndexChanged, this, [this](int indice) {
        _marcarVacio();
        emit indiceCambiado(indice);
    });
    _marcarVacio();
}

QString CampoLista::etiqueta() const
{
    return _etiqueta->completo();
}

int CampoLista::indiceActual() const
{
    return _combo->currentIndex();
}

void CampoLista::establecerOpciones(const QStringList &textos, int actual)
{
    {
        const QSignalBlocker bloqueo(_combo);
        _combo->clear();
        _combo->addItems(textos);
        _combo->setCurrentIndex(actual);
    }
    _marcarVacio();
    _combo->update();
}

void CampoLista::establecerMarcador(const QString &texto)
{
    _combo->setPlaceholderText(texto);
}

QString CampoLista::textoVisible() const
{
    return static_cast<const ComboLista *>(_combo)->textoVisible();
}

// A field with nothing chosen shows its placeholder dimmed, as a text field
// does; the style sheet keys on this property.
void CampoLista::_marcarVacio()
{
    const bool vacio = _combo->currentIndex() < 0;
    if (_combo->property("vacio").isValid() && _combo->property("vacio").toBool() == vacio)
        return;
    _combo->setProperty("vacio", vacio);
    _combo->style()->unpolish(_combo);
    _combo->style()->polish(_combo);
}
