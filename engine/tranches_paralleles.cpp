#include "tranches_paralleles.h"

#include <algorithm>
#include <system_error>
#include <thread>
#include <vector>

void en_tranches_paralleles(std::size_t n, std::size_t par_fil,
                            const std::function<void(std::size_t debut, std::size_t fin)>& faire) {
    const std::size_t coeurs = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t fils = std::clamp<std::size_t>(n / std::max<std::size_t>(par_fil, 1), 1, coeurs);
    if (fils == 1) {
        faire(0, n);
        return;
    }
    const std::size_t tranche = (n + fils - 1) / fils;
    std::vector<std::thread> lances;
    lances.reserve(fils - 1);
    std::size_t debut = tranche; // the first slice is the calling thread's
    for (; debut < n; debut += tranche) {
        const std::size_t fin = std::min(n, debut + tranche);
        try {
            lances.emplace_back(faire, debut, fin);
        } catch (const std::system_error&) {
            break; // no more threads: the rest is done here
        }
    }
    faire(0, std::min(n, tranche));
    if (debut < n)
        faire(debut, n);
    for (std::thread& t : lances)
        t.join();
}
