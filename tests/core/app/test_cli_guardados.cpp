// The batch tool's outputs and inputs as a careless command line gives them:
// an output that is an input, a link, a pipe; an input that is a pipe, that
// has no end, or larger than the program reads; the memory running out.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "Ejecuta.h"

namespace fs = std::filesystem;

namespace {

const std::string kCli = GML_CLI;
const std::string kCuadrado = "447000 4078000\n447010 4078000\n447010 4078020\n447000 4078020\n";

class CliGuardados : public ::testing::Test {
protected:
    fs::path dir;
    void SetUp() override {
        dir = prueba::carpetaNueva(std::string("cli_guardados_") +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    void TearDown() override { fs::remove_all(dir); }
    prueba::Resultado cli(const std::string& argumentos) {
        return prueba::ejecuta(prueba::comillas(kCli) + " " + argumentos, dir);
    }
    // A parcel file made by the tool itself.
    void parcela(const std::string& nombre) {
        prueba::escribe(dir / "c.txt", kCuadrado);
        const auto r = cli("parcela c.txt -o " + nombre + " --ref 1234567AB1234C");
        ASSERT_EQ(r.codigo, 0) << r.error;
    }
};

const std::string kEdificio =
    "edificio --ref 1234567AB1234C --fecha 01/01/2000 --inmuebles 1 --viviendas 1 --plantas 1 --sup-total 100 ";

}  // namespace

TEST_F(CliGuardados, LaSalidaNoPuedeSerUnaEntrada) {
    parcela("p.gml");
    prueba::escribe(dir / "d.dxf", "  0\nEOF\n");
    fs::create_symlink("c.txt", dir / "enlace.txt");
    fs::create_hard_link(dir / "p.gml", dir / "duro.gml");
    const struct {
        std::string argumentos, salida, entrada;
    } casos[] = {
        {"parcela c.txt -o c.txt", "c.txt", "c.txt"},
        {"parcela c.txt -o ./enlace.txt", "./enlace.txt", "c.txt"},  // another name, the same file
        {"vista p.gml -o p.gml", "p.gml", "p.gml"},
        {"vista c.txt -o enlace.txt", "enlace.txt", "c.txt"},
        {"mapa p.gml -o duro.gml", "duro.gml", "p.gml"},
        {"agrupar --coleccion -o p.gml c.gml p.gml", "p.gml", "p.gml"},
        {kEdificio + "--dxf d.dxf -o d.dxf", "d.dxf", "d.dxf"},
        {kEdificio + "--exterior c.txt -o c.txt", "c.txt", "c.txt"},
    };
    const std::string coordenadas = prueba::leeTodo(dir / "c.txt"), gml = prueba::leeTodo(dir / "p.gml");
    for (const auto& c : casos) {
        const auto r = cli(c.argumentos);
        EXPECT_EQ(r.codigo, 1) << c.argumentos << "\n" << r.error;
        EXPECT_EQ(r.error, "Error. La salida \"" + c.salida + "\" es el mismo archivo que la entrada \"" + c.entrada +
                               "\": se perdería la entrada. Elija otro nombre para la salida.\n")
            << c.argumentos;
    }
    EXPECT_EQ(prueba::leeTodo(dir / "c.txt"), coordenadas);
    EXPECT_EQ(prueba::leeTodo(dir / "p.gml"), gml);
    EXPECT_EQ(prueba::leeTodo(dir / "d.dxf"), "  0\nEOF\n");
    // another output is written as always
    EXPECT_EQ(cli("vista p.gml -o v.svg").codigo, 0);
}

TEST_F(CliGuardados, LaSalidaSigueElEnlaceYConservaLosPermisos) {
    parcela("p.gml");
    fs::create_directories(dir / "otra");
    fs::create_symlink("../p.gml", dir / "otra" / "enlace.gml");
    ::chmod((dir / "p.gml").c_str(), 0600);
    prueba::escribe(dir / "c2.txt", "447000 4078000\n447020 4078000\n447020 4078020\n447000 4078020\n");
    auto r = cli("parcela c2.txt -o otra/enlace.gml --ref 1234567AB1234C");
    ASSERT_EQ(r.codigo, 0) << r.error;
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir / "otra" / "enlace.gml")));
    r = cli("leer p.gml");
    EXPECT_NE(r.salida.find("superficie: 400"), std::string::npos) << r.salida;
    struct stat st {};
    ::stat((dir / "p.gml").c_str(), &st);
    EXPECT_EQ(st.st_mode & 07777, 0600u);

    // a pipe as the output is refused and stays a pipe
    ASSERT_EQ(::mkfifo((dir / "tuberia.svg").c_str(), 0644), 0);
    r = cli("vista p.gml -o tuberia.svg");
    EXPECT_EQ(r.codigo, 1);
    EXPECT_EQ(r.error, "No se puede guardar el archivo \"tuberia.svg\": es una tubería (FIFO), no un archivo. Elija "
                       "otro nombre.\n");
    EXPECT_EQ(fs::status(dir / "tuberia.svg").type(), fs::file_type::fifo);

    // a 240-byte name is saved
    const std::string largo = std::string(236, 'v') + ".svg";
    r = cli("vista p.gml -o " + largo);
    EXPECT_EQ(r.codigo, 0) << r.error;
    EXPECT_TRUE(fs::exists(dir / largo));
}

TEST_F(CliGuardados, LeerDeUnaTuberia) {
    parcela("p.gml");
    const std::string esperado = cli("leer p.gml").salida;
    ASSERT_NE(esperado.find("referencia: 1234567AB1234C"), std::string::npos);
    // standard input, and a named pipe written once
    auto r = cli("leer /dev/stdin < p.gml");
    EXPECT_EQ(r.codigo, 0) << r.error;
    EXPECT_EQ(r.salida, esperado);
    r = prueba::ejecuta("cat p.gml | " + prueba::comillas(kCli) + " leer /dev/stdin", dir);
    EXPECT_EQ(r.codigo, 0) << r.error;
    EXPECT_EQ(r.salida, esperado);
    ASSERT_EQ(::mkfifo((dir / "tuberia").c_str(), 0600), 0);
    r = prueba::ejecuta("cat p.gml > tuberia & " + prueba::comillas(kCli) + " leer tuberia; wait", dir);
    EXPECT_EQ(r.codigo, 0) << r.error;
    EXPECT_EQ(r.salida, esperado);
    // the checks read a pipe once too
    r = prueba::ejecuta("cat p.gml | " + prueba::comillas(kCli) + " validar /dev/stdin", dir);
    EXPECT_EQ(r.codigo, 0) << r.error << r.salida;
}

TEST_F(CliGuardados, UnArchivoMayorQueElLimiteSeRechazaSinLeerlo) {
    // 5 GB without a byte on the disk
    const fs::path grande = dir / "grande.gml";
    prueba::escribe(grande, "");
    fs::resize_file(grande, std::uintmax_t(5) << 30);
    const std::string limite = "\"grande.gml\" pasa de 4 GB, lo más que el programa lee de un GML: no se ha leído.";
    for (const std::string orden :
         {"leer grande.gml", "mapa grande.gml -o m.html", "agrupar --coleccion -o a.gml grande.gml grande.gml"}) {
        const auto r = cli(orden);
        EXPECT_EQ(r.codigo, 1) << orden;
        EXPECT_NE(r.error.find(limite), std::string::npos) << orden << "\n" << r.error;
    }
    auto r = cli("validar grande.gml");
    EXPECT_EQ(r.codigo, 1);
    EXPECT_NE(r.salida.find(limite), std::string::npos) << r.salida;
    // a coordinate file and a drawing have limits of their own
    fs::rename(grande, dir / "grande.txt");
    r = cli("parcela grande.txt -o p.gml");
    EXPECT_NE(r.error.find("pasa de 1 GB, lo más que el programa lee de un archivo de coordenadas"), std::string::npos)
        << r.error;
    fs::rename(dir / "grande.txt", dir / "grande.dxf");
    r = cli("parcela grande.dxf -o p.gml");
    EXPECT_NE(r.error.find("pasa de 2 GB, lo más que el programa lee de un dibujo DXF"), std::string::npos) << r.error;
    EXPECT_FALSE(fs::exists(dir / "p.gml"));
}

TEST_F(CliGuardados, UnaDireccionDelMapaQueNoEsUnServidorNoLlegaALaPagina) {
    parcela("p.gml");
    const auto r = prueba::ejecuta("GML_MAPA_CATASTRO='https://x\"></script><script>alert(1)</script>' " +
                                       prueba::comillas(kCli) + " mapa p.gml -o m.html",
                                   dir);
    EXPECT_EQ(r.codigo, 1);
    EXPECT_NE(r.error.find("Error. La variable GML_MAPA_CATASTRO vale"), std::string::npos) << r.error;
    EXPECT_FALSE(fs::exists(dir / "m.html"));
    EXPECT_FALSE(fs::exists(dir / "leaflet.wms.js"));
}

#if !defined(__SANITIZE_ADDRESS__)
// The sanitizers' own memory does not fit under a limit of the address space.
TEST_F(CliGuardados, SinMemoriaUnMensajeYNadaGuardado) {
    // An input without end as fast as the memory allows, under a small limit
    // of memory: the read runs out of memory long before its own limit.
    const struct {
        std::string orden, que;
    } casos[] = {{"leer /dev/stdin", "leer el archivo"},
                 {"validar /dev/stdin", "comprobar los archivos"},
                 {"mapa /dev/stdin -o m.html", "hacer la página del mapa"}};
    for (const auto& c : casos) {
        const auto r = prueba::ejecuta("head -c 400000000 /dev/zero | (ulimit -v 300000; " + prueba::comillas(kCli) +
                                           " " + c.orden + ")",
                                       dir);
        EXPECT_EQ(r.codigo, 1) << c.orden;
        EXPECT_EQ(r.error, "No hay memoria suficiente para " + c.que +
                               ": no se ha guardado nada. Cierre otros programas o pruebe con archivos más pequeños.\n")
            << c.orden;
    }
    EXPECT_FALSE(fs::exists(dir / "m.html"));
}
#endif

TEST_F(CliGuardados, MapaEnUnDiscoLlenoNoDejaScriptsAMedias) {
    // The scripts the normal set-up lays out beside the program (not in the
    // sanitizers' build).
    const fs::path instalados = GML_RUNTIME_DIR;
    if (!fs::exists(instalados / "leaflet@1.2.0")) GTEST_SKIP() << "sin los guiones del mapa: ejecute scripts/setup";
    // A small disk of its own, where the system lets the test make one.
    const fs::path disco = dir / "disco";
    fs::create_directories(disco);
    if (::geteuid() != 0 ||
        prueba::ejecutaJuntos("mount -t tmpfs -o size=1m tmpfs " + prueba::comillas(disco.string())).codigo != 0)
        GTEST_SKIP() << "no se puede montar un disco pequeño aquí";
    struct Desmonta {
        fs::path d;
        ~Desmonta() { prueba::ejecutaJuntos("umount " + prueba::comillas(d.string())); }
    } desmonta{disco};
    const std::string muestra = std::string(GML_SHARED_DIR) + "/samples/building/bu2_single_with_pool_25830.gml";
    // Every script there is whole, or not there.
    auto sinMedias = [&](bool todos) {
        std::vector<fs::path> archivos{instalados / "leaflet.wms.js"};
        for (const char* s : {"Proj4Leaflet", "leaflet@1.2.0"})
            for (const auto& e : fs::recursive_directory_iterator(instalados / s))
                if (e.is_regular_file()) archivos.push_back(e.path());
        for (const fs::path& f : archivos) {
            const fs::path copia = disco / fs::relative(f, instalados);
            if (!todos && !fs::exists(copia)) continue;
            ASSERT_TRUE(fs::exists(copia)) << copia;
            EXPECT_EQ(fs::file_size(copia), fs::file_size(f)) << copia;
        }
        for (const auto& e : fs::recursive_directory_iterator(disco))
            EXPECT_EQ(e.path().filename().string().find(".guardando-"), std::string::npos) << e.path();
    };

    auto r = cli("mapa " + prueba::comillas(muestra) + " -o disco/p.html");
    EXPECT_EQ(r.codigo, 1) << r.error;
    EXPECT_NE(r.error.find("No queda espacio en el disco"), std::string::npos) << r.error;
    sinMedias(false);

    // with room, the next run completes the copies
    ASSERT_EQ(prueba::ejecutaJuntos("mount -o remount,size=16m " + prueba::comillas(disco.string())).codigo, 0);
    r = cli("mapa " + prueba::comillas(muestra) + " -o disco/p.html");
    EXPECT_EQ(r.codigo, 0) << r.error;
    sinMedias(true);
}
