#include "ui/widgets/menu_opciones.h"

#include "ui/theme/app_theme.h"
#include "ui/theme/iconos.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QTimer>
#include <QWidgetAction>

namespace {

QString t(const char *texto)
{
    return QCoreApplication::translate("MenuOpciones", texto);
}

// A menu entry drawn in the error colour: QMenu's style sheet colours every
// entry alike.
class EntradaPeligro : public QWidget {
public:
    EntradaPeligro(const QString &texto, QAction *accion, QMenu *menu) : _texto(texto), _accion(accion), _menu(menu)
    {
        setFocusPolicy(Qt::StrongFocus);
        setAttribute(Qt::WA_Hover);
        setAccessibleName(texto);
        setMinimumHeight(36);
    }
    QSize sizeHint() const override { return {fontMetrics().horizontalAdvance(_texto) + kTexto + 28, 36}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const Paleta &tema = AppTheme::actual();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (underMouse() || hasFocus()) {
            p.setPen(Qt::NoPen);
            p.setBrush(tema.chip);
            p.drawRoundedRect(QRectF(rect()), 8, 8);
        }
        iconos::icono(QStringLiteral("delete"), 18, tema.error).paint(&p, QRect(kIcono, (height() - 18) / 2, 18, 18));
        p.setPen(tema.error);
        p.drawText(rect().adjusted(kTexto, 0, -8, 0), Qt::AlignVCenter | Qt::AlignLeft, _texto);
    }
    void enterEvent(QEnterEvent *) override { update(); }
    void leaveEvent(QEvent *) override { update(); }
    void mouseReleaseEvent(QMouseEvent *) override { activar(); }
    void keyPressEvent(QKeyEvent *e) override
    {
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space)
            activar();
        else
            QWidget::keyPressEvent(e);
    }

private:
    static constexpr int kIcono = 12;
    static constexpr int kTexto = 40;

    void activar()
    {
        _menu->close();
        _accion->trigger();
    }

    QString _texto;
    QAction *_accion;
    QMenu *_menu;
};

} // namespace

MenuOpciones::MenuOpciones(std::function<void()> editar, std::function<void()> archivar, std::function<void()> eliminar,
                           QWidget *padre)
    : QToolButton(padre)
{
    const QString opciones = t("Options");
    setObjectName(QStringLiteral("botonOpciones"));
    setText(QStringLiteral("more_vert"));
    setToolTip(opciones);
    setAccessibleName(opciones);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAutoRaise(true);
    setFixedSize(40, 40);

    const Paleta &tema = AppTheme::actual();
    _menu = new QMenu(this);
    _menu->setObjectName(QStringLiteral("menuOpciones"));
    // Queued: the menu's own loop ends before a dialog opens.
    auto diferida = [this](std::function<void()> f) {
        return [this, f] {
            if (f)
                QTimer::singleShot(0, this, f);
        };
    };
    auto *accionEditar = _menu->addAction(iconos::icono(QStringLiteral("edit"), 18, tema.texto), t("Edit"));
    accionEditar->setObjectName(QStringLiteral("accionEditar"));
    connect(accionEditar, &QAction::triggered, this, diferida(std::move(editar)));
    auto *accionArchivar = _menu->addAction(iconos::icono(QStringLiteral("archive"), 18, tema.texto), t("Archive"));
    accionArchivar->setObjectName(QStringLiteral("accionArchivar"));
    connect(accionArchivar, &QAction::triggered, this, diferida(std::move(archivar)));
    auto *accionEliminar = new QWidgetAction(_menu);
    accionEliminar->setObjectName(QStringLiteral("accionEliminar"));
    accionEliminar->setText(t("Delete"));
    accionEliminar->setDefaultWidget(new EntradaPeligro(accionEliminar->text(), accionEliminar, _menu));
    _menu->addAction(accionEliminar);
    connect(accionEliminar, &QAction::triggered, this, diferida(std::move(eliminar)));
    connect(this, &QToolButton::clicked, this, &MenuOpciones::mostrarMenu);
}

QAction *MenuOpciones::accion(const char *nombre) const
{
    return _menu->findChild<QAction *>(QString::fromLatin1(nombre));
}

void MenuOpciones::mostrarMenu()
{
    _menu->popup(mapToGlobal(QPoint(width() - _menu->sizeHint().width(), height())));
}
