#pragma once

#include <QApplication>
#include <QString>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

// A private HOME and XDG folders for one test executable, made before the
// application object exists, so no test touches the user's files.
class EntornoPrueba {
public:
    EntornoPrueba();
    QString home() const { return _dir.path(); }
    QString documentos() const;

    // Between test functions: no open database, no files, no preferences,
    // the real clock, and whatever else was registered with alReiniciar.
    static void reiniciar();
    // Adds a step to reiniciar(), for the layers core tests do not link.
    static void alReiniciar(std::function<void()> paso);

private:
    QTemporaryDir _dir;
};

#define ORDAVI_TEST_MAIN(Clase)                                                  \
    int main(int argc, char *argv[])                                             \
    {                                                                            \
        EntornoPrueba entorno;                                                   \
        QApplication app(argc, argv);                                            \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                 \
        Clase prueba;                                                            \
        QTEST_SET_MAIN_SOURCE_PATH                                               \
        return QTest::qExec(&prueba, argc, argv);                                \
    }
