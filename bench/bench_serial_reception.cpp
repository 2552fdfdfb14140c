// Cost of one 2048-byte received chunk: NMEA-like lines into an empty pane and into a full one
// (100,000 lines: every chunk then also drops the oldest lines), and bytes without CR at the end
// of a line already 0 B (each chunk on a fresh empty line), 16 KiB, 80 KiB and 1 MiB long (the
// line then keeps growing). The pane is set up and sized as the
// window's receive pane. Runs without a display: QT_QPA_PLATFORM=offscreen.
#include "reception.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>

#include <benchmark/benchmark.h>

namespace {

// NMEA-like lines, CR LF ended, cut at 2048 bytes so that the chunk ends inside a line.
QByteArray morceau_nmea() {
    QByteArray m;
    for (int i = 0; m.size() < 2048; ++i) {
        m += "$GPRMC,140509.00,A,4528.2066,N,00205.7045,E,54.00,45.0,150904,-1.6,E,A*CS" +
             QByteArray::number(i) + "\r\n";
    }
    m.truncate(2048);
    return m;
}

QByteArray morceau_sans_cr() {
    QByteArray m;
    for (int i = 0; m.size() < 2048; ++i) {
        m += "flot sans CR " + QByteArray::number(i) + "\n";
    }
    m.truncate(2048);
    return m;
}

void recevoir(QPlainTextEdit& memo, const QByteArray& m) {
    CommPortDriverReceiveData(memo, m.constData(), int32_t(m.size()));
}

class Panneau {
public:
    Panneau() {
        preparer_reception(memo);
        memo.setLineWrapMode(QPlainTextEdit::WidgetWidth);
        memo.resize(220, 132);
        memo.show();
        QCoreApplication::processEvents();
    }
    // Back to the length noted last, so that every chunk meets the same pane.
    void noter() { fin_ = memo.document()->characterCount() - 1; }
    void revenir() {
        QTextCursor c(memo.document());
        c.setPosition(fin_);
        c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        c.removeSelectedText();
        QCoreApplication::processEvents();
    }
    QPlainTextEdit memo;

private:
    int fin_ = 0;
};

void BM_reception_lignes(benchmark::State& state) {
    const int lignes_initiales = static_cast<int>(state.range(0));
    Panneau p;
    if (lignes_initiales > 0) {
        // Lines as long as the received ones, so that the pane weighs what it weighs in use.
        QString texte;
        texte.reserve(lignes_initiales * 80);
        for (int i = 0; i < lignes_initiales; ++i) {
            texte +=
                QStringLiteral("$GPRMC,140509.00,A,4528.2066,N,00205.7045,E,54.00,45.0,150904,-1.6,E,A*%1\n")
                    .arg(i % 100);
        }
        texte.chop(1);
        p.memo.setPlainText(texte);
        QCoreApplication::processEvents();
    }
    p.noter();
    const QByteArray m = morceau_nmea();
    int morceaux = 0;
    for (auto _ : state) {
        recevoir(p.memo, m);
        // A full pane stays full, dropping its oldest lines; an empty one is emptied now and then.
        if (lignes_initiales == 0 && ++morceaux % 64 == 0) {
            state.PauseTiming();
            p.revenir();
            state.ResumeTiming();
        }
    }
    state.counters["blocs"] = p.memo.document()->blockCount();
    state.SetBytesProcessed(state.iterations() * m.size());
}

void BM_reception_ligne_longue(benchmark::State& state) {
    const int longueur = static_cast<int>(state.range(0));
    Panneau p;
    const QByteArray m = morceau_sans_cr();
    QByteArray debut(longueur, 'a');
    for (int fait = 0; fait < longueur; fait += 2048) {
        recevoir(p.memo, debut.mid(fait, 2048));
    }
    QCoreApplication::processEvents();
    p.noter();
    // From an empty line every chunk starts afresh; a long line just goes on growing, as it does
    // when a device keeps sending without CR.
    for (auto _ : state) {
        recevoir(p.memo, m);
        if (longueur == 0) {
            state.PauseTiming();
            p.revenir();
            state.ResumeTiming();
        }
    }
    state.counters["blocs"] = p.memo.document()->blockCount();
    state.SetBytesProcessed(state.iterations() * m.size());
}

} // namespace

BENCHMARK(BM_reception_lignes)->Arg(0)->Arg(reception_lignes_max)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_reception_ligne_longue)
    ->Arg(0)
    ->Arg(16 << 10)
    ->Arg(80 << 10)
    ->Arg(1 << 20)
    ->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
