/*
 * Builds one transaction row on a TarjetaApp: an icon tile, the description with an optional
 * subtitle, the signed and coloured amount, and an Options button whose menu runs the given edit,
 * duplicate and delete callbacks. subtitulo derives the second line from the id-to-name maps
 * passed in. The edit callback serves both the menu and the card's own click, so it is copied into
 * the menu and moved into the card only at the end.
 */
#include "features/transacciones/tarjeta_transaccion.h"
#include "database/modelos/transaccion.h"

#include "features/transacciones/textos_transaccion.h"
#include "ui/theme/app_theme.h"
#include "ui/widgets/botones.h"
#include "ui/widgets/etiqueta_linea.h"
#include "ui/widgets/menu_opciones.h"
#include "ui/widgets/mosaico_icono.h"
#include "utilidades/formato_moneda.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

QString TarjetaTransaccion::subtitulo(const Transaccion &t, const QHash<qint64, QString> &cuentas, const QHash<qint64, QString> &categorias)
{
    // A transfer names both ends through nombreO, so a missing or unknown account shows as "?" on
    // its side of the arrow.
    if (t.tipo == TipoTransaccion::transferencia)
        return QStringLiteral("%1 → %2").arg(textos_transaccion::nombreO(cuentas, t.cuentaId),
                                            textos_transaccion::nombreO(cuentas, t.cuentaDestinoId));
    // For other types, an absent or unknown category or account gives an empty part, and empty
    // parts are dropped. With both parts the result is "category · account", with one part just
    // that part, and with neither an empty string, for which the constructor adds no subtitle
    // line.
    const QString categoria = t.categoriaId ? categorias.value(*t.categoriaId) : QString();
    const QString cuenta = cuentas.value(t.cuentaId);
    if (!categoria.isEmpty() && !cuenta.isEmpty())
        return categoria + QStringLiteral(" · ") + cuenta;
    return categoria.isEmpty() ? cuenta : categoria;
}

TarjetaTransaccion::TarjetaTransaccion(const Transaccion &t, const QHash<qint64, QString> &cuentas,
                                       const QHash<qint64, QString> &categorias, std::function<void()> editar,
                                       std::function<void()> duplicar, std::function<void()> eliminar, QWidget *padre)
    : TarjetaApp(nullptr, padre)
{
    const Paleta &tema = AppTheme::actual();
    // These defaults are the transfer look: swap icon, secondary colour, and an unsigned amount in
    // text colour. Income and expense override all four values.
    QString icono = QStringLiteral("swap_horiz");
    QColor colorIcono = tema.secondary;
    QString monto = formatearMoneda(t.monto);
    QColor colorMonto = tema.texto;
    if (t.tipo == TipoTransaccion::ingreso) {
        icono = QStringLiteral("trending_up");
        colorIcono = tema.primary;
        // Income gets a leading plus and the primary colour.
        monto = QLatin1Char('+') + monto;
        colorMonto = tema.primary;
    } else if (t.tipo == TipoTransaccion::gasto) {
        icono = QStringLiteral("trending_down");
        colorIcono = tema.texto;
        monto = QChar(0x2212) + monto;
        colorMonto = tema.error;
    }

    auto *fila = new QWidget;
    auto *l = new QHBoxLayout(fila);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(12);
    auto *mosaico = new MosaicoIcono(icono, colorIcono, 44, 24);
    // The sign of the amount already says it; the tile names the kind.
    mosaico->setAccessibleName(textos_transaccion::tipo(t.tipo));
    l->addWidget(mosaico);

    auto *textos = new QVBoxLayout;
    textos->setSpacing(2);
    auto *titulo = new EtiquetaLinea(t.descripcion);
    titulo->setObjectName(QStringLiteral("tituloTransaccion"));
    // The 24-pixel minimum on the title and subtitle, with the stretch of 1 on their column, lets
    // them take whatever width the amount and the button leave and shrink before those do.
    titulo->setMinimumWidth(24);
    titulo->setFont(AppTheme::fuente(EstiloTexto::titleSmall));
    textos->addWidget(titulo);
    const QString sub = subtitulo(t, cuentas, categorias);
    if (!sub.isEmpty()) {
        auto *s = new EtiquetaLinea(sub);
        s->setObjectName(QStringLiteral("subtituloTransaccion"));
        s->setMinimumWidth(24);
        s->setFont(AppTheme::fuente(EstiloTexto::bodySmall));
        s->setProperty("rol", QStringLiteral("secundario"));
        textos->addWidget(s);
    }
    l->addLayout(textos, 1);

    auto *cantidad = new QLabel(monto);
    cantidad->setObjectName(QStringLiteral("montoTransaccion"));
    QFont f = AppTheme::fuente(EstiloTexto::bodyLarge);
    // A fixed pixel size, weight and tighter spacing override the theme font for the amount only.
    f.setPixelSize(17);
    f.setWeight(QFont::Medium);
    f.setLetterSpacing(QFont::AbsoluteSpacing, -0.3);
    cantidad->setFont(f);
    cantidad->setStyleSheet(QStringLiteral("color: %1;").arg(colorMonto.name()));
    l->addWidget(cantidad);

    auto *opciones = botones::icono(QStringLiteral("more_vert"), tr("Options"));
    opciones->setObjectName(QStringLiteral("botonOpciones"));
    opciones->setFixedSize(40, 40);
    auto *menu = new MenuOpciones(opciones);
    menu->setObjectName(QStringLiteral("menuTransaccion"));
    // editar is copied here, not moved, because it is still needed as the card's click action at
    // the end.
    menu->agregar(QStringLiteral("accionEditar"), QStringLiteral("edit"), tr("Edit"), editar);
    menu->agregar(QStringLiteral("accionDuplicar"), QStringLiteral("content_copy"), tr("Duplicate"), std::move(duplicar));
    menu->agregarPeligro(QStringLiteral("accionEliminar"), QStringLiteral("delete"), tr("Delete"), std::move(eliminar));
    menu->asociar(opciones);
    l->addWidget(opciones);

    establecerContenido(fila);
    setObjectName(QStringLiteral("tarjetaTransaccion"));
    // The transaction id is stored as a property, or 0 for a transaction without one.
    setProperty("transaccionId", t.id.value_or(0));
    // Screen readers hear the description followed by the same signed amount text that is shown.
    setAccessibleName(QStringLiteral("%1, %2").arg(t.descripcion, monto));
    establecerRelleno(12);
    // Moving editar last leaves the menu's copy intact; a click anywhere on the card edits.
    establecerAccion(std::move(editar));
}
