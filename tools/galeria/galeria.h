#pragma once

#include <QList>
#include <QString>
#include <functional>

class QWidget;

// One picture of the gallery: a name and how to build what it shows. The
// widget is shown at the gallery's window size and grabbed.
struct Escena {
    QString nombre;
    std::function<QWidget *()> crear;
    // Runs after the widget is shown and laid out, before the grab: opens a
    // dialog or sheet over it, types into a field.
    std::function<void(QWidget *)> preparar = {};
    // Runs after the grab: undoes what the scene wrote to the demo ledger,
    // so the scenes after it see the demo as it was.
    std::function<void(QWidget *)> despues = {};
};

// Each area registers its screens from a file of its own:
//   static RegistroEscenas registro(&escenasDeMiArea);
// and the gallery draws every registered scene, in the order of the names.
struct RegistroEscenas {
    explicit RegistroEscenas(QList<Escena> (*fuente)());
    static QList<Escena> todas();
};

// A demo ledger in the current documents folder, so screens show real data.
void llenarLibroDemo();
