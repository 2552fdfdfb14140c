#pragma once
#include <cstdint>

class QPlainTextEdit;

// Appends a received chunk to the receive pane: BS removes, LF ignored, CR ends the line.
// Cost independent of the pane's size; one repaint per chunk.
void CommPortDriverReceiveData(QPlainTextEdit& RXMemo, const char* DataPtr, int32_t DataSize);
