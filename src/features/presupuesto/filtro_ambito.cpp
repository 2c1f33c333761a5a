/*
 * Builds the space filter card. It fills a CampoLista drop-down with each space's name, stores the
 * space's id as item data (0 for a space with no id) and selects the id given. Only an activation
 * forwards the chosen item's id to alElegir. The whole field is wrapped in a padded TarjetaApp.
 */
#include "features/presupuesto/filtro_ambito.h"

#include "ui/widgets/campo_lista.h"
#include "ui/widgets/tarjeta_app.h"

#include <QComboBox>
#include <QCoreApplication>

TarjetaApp *crearFiltroAmbito(const QList<Ambito> &ambitos, qint64 elegido, std::function<void(qint64)> alElegir, QComboBox **combo)
{
    auto *filtro = new CampoLista(QCoreApplication::translate("PantallaCategorias", "Space"), QStringLiteral("selectorAmbito"));
    QComboBox *selector = filtro->combo();
    for (const Ambito &a : ambitos)
        selector->addItem(a.nombre, a.id.value_or(0));
    // If elegido is not among the items, findData gives -1 and nothing is selected.
    selector->setCurrentIndex(selector->findData(elegido));
    // activated fires only on user interaction, so this setCurrentIndex and any later programmatic
    // selection never reach alElegir.
    QObject::connect(selector, &QComboBox::activated, selector, [selector, alElegir = std::move(alElegir)](int i) {
        alElegir(selector->itemData(i).toLongLong());
    });
    auto *tarjeta = new TarjetaApp(filtro);
    tarjeta->setObjectName(QStringLiteral("filtroAmbito"));
    tarjeta->establecerRelleno(12);
    // Optional out-parameter for callers that need to change the selection later.
    if (combo)
        *combo = selector;
    return tarjeta;
}
