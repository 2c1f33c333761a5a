#pragma once

class QScrollArea;
class QWidget;

// Replaces a scroll area's content. The old content is deleted later, not at
// once: the click that asked for the redraw may come from inside it.
void reemplazarContenido(QScrollArea *area, QWidget *nuevo);
