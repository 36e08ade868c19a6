// Runs a fuzz target's code over stored inputs without libFuzzer: every file
// named on the command line, and every file in every folder named there. The
// test suite uses it to run the regression inputs and the seeds.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n);

namespace fs = std::filesystem;

static int ejecutaArchivo(const fs::path& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    std::printf("%s (%zu bytes)\n", ruta.string().c_str(), bytes.size());
    std::fflush(stdout);
    return LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

int main(int argc, char** argv) {
    int archivos = 0;
    for (int i = 1; i < argc; ++i) {
        const fs::path ruta = argv[i];
        if (fs::is_directory(ruta)) {
            std::vector<fs::path> dentro;
            for (const auto& e : fs::recursive_directory_iterator(ruta))
                if (e.is_regular_file()) dentro.push_back(e.path());
            std::sort(dentro.begin(), dentro.end());
            for (const auto& p : dentro) archivos += (ejecutaArchivo(p), 1);
        } else if (fs::is_regular_file(ruta)) {
            archivos += (ejecutaArchivo(ruta), 1);
        } else {
            std::fprintf(stderr, "No existe: %s\n", ruta.string().c_str());
            return 1;
        }
    }
    std::printf("%d entradas sin fallos\n", archivos);
    return 0;
}
