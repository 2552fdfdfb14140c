#pragma once
#include <QString>

#include <cstdint>

class QPlainTextEdit;

// The receive pane keeps its last lines only, the oldest going first, so that a listener that
// talks for days does not exhaust the memory.
constexpr int reception_lignes_max = 100000;
// Bytes without CR (a device ending its lines with LF alone, binary) go on in a new block of
// the pane past this many characters: the display only, the characters shown stay the same.
constexpr int reception_bloc_max = 4096;
// Nor more characters than this: lines that never end (LF alone) would otherwise keep 100,000
// blocks of reception_bloc_max characters. Past it the oldest blocks go, a line's part included.
constexpr int reception_caracteres_max = 16 * 1024 * 1024;

// Sets the receive pane up for the handler: no undo history.
void preparer_reception(QPlainTextEdit& RXMemo);

// Appends a received chunk to the receive pane: BS removes, LF ignored, CR ends the line; then
// drops the oldest lines beyond reception_lignes_max (or reception_caracteres_max). Cost independent of the
// pane's size and of the length of the line; one repaint per chunk.
void CommPortDriverReceiveData(QPlainTextEdit& RXMemo, const char* DataPtr, int32_t DataSize);

// The pane's text with a line break at each received CR only: the blocks that continue a long
// line are joined back.
QString texte_recu(const QPlainTextEdit& RXMemo);
