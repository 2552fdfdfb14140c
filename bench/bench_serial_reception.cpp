// Cost of one 2048-byte received chunk in an empty pane and in a pane of 1,000,000 lines.
// Runs without a display: QT_QPA_PLATFORM=offscreen.
#include "reception.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>

#include <benchmark/benchmark.h>

namespace {

// NMEA-like lines, CR LF ended, cut at 2048 bytes so that the chunk ends inside a line.
QByteArray morceau() {
    QByteArray m;
    for (int i = 0; m.size() < 2048; ++i) {
        m += "$GPRMC,140509.00,A,4528.2066,N,00205.7045,E,54.00,45.0,150904,-1.6,E,A*CS" +
             QByteArray::number(i) + "\r\n";
    }
    m.truncate(2048);
    return m;
}

void BM_reception(benchmark::State& state) {
    const int lignes_initiales = static_cast<int>(state.range(0));
    QPlainTextEdit memo;
    memo.resize(600, 400);
    if (lignes_initiales > 0) {
        QString texte;
        texte.reserve(lignes_initiales * 12);
        for (int i = 0; i < lignes_initiales; ++i) {
            texte += QStringLiteral("ligne %1\n").arg(i);
        }
        texte.chop(1);
        memo.setPlainText(texte);
    }
    memo.show();
    QCoreApplication::processEvents();
    QTextDocument& doc = *memo.document();
    const int blocs_initiaux = doc.blockCount();
    const int fin_initiale = doc.lastBlock().position() + doc.lastBlock().length() - 1;
    const QByteArray m = morceau();

    for (auto _ : state) {
        CommPortDriverReceiveData(memo, m.constData(), int32_t(m.size()));
        state.PauseTiming();
        // Back to the initial pane, so every chunk meets the same size.
        if (doc.blockCount() > blocs_initiaux + 2000) {
            QTextCursor c(&doc);
            c.setPosition(fin_initiale);
            c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
            c.removeSelectedText();
            doc.clearUndoRedoStacks();
            QCoreApplication::processEvents();
        }
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * m.size());
}

} // namespace

BENCHMARK(BM_reception)->Arg(0)->Arg(1000000)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
