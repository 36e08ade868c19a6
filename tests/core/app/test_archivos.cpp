// Saving over what is already there (links, permissions, pipes, long names)
// and reading within a stated size (pipes and devices read once).
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <thread>

#include <pugixml.hpp>

#include "Ejecuta.h"
#include "app/Archivos.h"
#include "app/Errores.h"
#include "coords/ArchivoCoordenadas.h"
#include "xml/Documento.h"

namespace fs = std::filesystem;
using namespace gml;

namespace {

class Archivos : public ::testing::Test {
protected:
    fs::path dir;
    void SetUp() override {
        dir = prueba::carpetaNueva(std::string("archivos_") +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    void TearDown() override { fs::remove_all(dir); }
};

mode_t modo(const fs::path& p) {
    struct stat st {};
    ::stat(p.c_str(), &st);
    return st.st_mode & 07777;
}

std::string mensaje(const std::function<void()>& f) {
    try {
        f();
    } catch (const Error& e) {
        return e.what();
    }
    return "";
}

}  // namespace

TEST_F(Archivos, ElGuardadoSigueLosEnlacesHastaElArchivo) {
    // a relative link into another folder, and a link to that link
    fs::create_directories(dir / "datos");
    prueba::escribe(dir / "datos" / "real.gml", "viejo");
    fs::create_symlink("datos/real.gml", dir / "enlace.gml");
    fs::create_symlink(dir / "enlace.gml", dir / "enlace2.gml");
    guardaAtomico((dir / "enlace2.gml").string(), std::string("nuevo"));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir / "enlace.gml")));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir / "enlace2.gml")));
    EXPECT_EQ(prueba::leeTodo(dir / "datos" / "real.gml"), "nuevo");
    EXPECT_EQ(destinoGuardado((dir / "enlace2.gml").string()), (dir / "datos/real.gml").string());
    // nothing left behind in either folder
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "datos"), fs::directory_iterator()), 1);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 3);

    // a link to a file not yet made makes it
    fs::create_symlink("datos/nueva.gml", dir / "colgante.gml");
    guardaAtomico((dir / "colgante.gml").string(), std::string("primera"));
    EXPECT_EQ(prueba::leeTodo(dir / "datos" / "nueva.gml"), "primera");
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir / "colgante.gml")));

    // a loop of links is refused, naming the link
    fs::create_symlink("b", dir / "a");
    fs::create_symlink("a", dir / "b");
    const std::string m = mensaje([&] { guardaAtomico((dir / "a").string(), std::string("x")); });
    EXPECT_NE(m.find("enlace simbólico"), std::string::npos) << m;
    EXPECT_NE(m.find((dir / "a").string()), std::string::npos) << m;
}

TEST_F(Archivos, ElArchivoReemplazadoConservaSusPermisos) {
    const fs::path ruta = dir / "p.gml";
    for (mode_t m : {0600, 0640, 0644, 0660, 0400}) {
        fs::remove(ruta);
        prueba::escribe(ruta, "viejo");
        ::chmod(ruta.c_str(), m);
        guardaAtomico(ruta.string(), std::string("nuevo"));
        EXPECT_EQ(modo(ruta), m) << std::oct << m;
        EXPECT_EQ(prueba::leeTodo(ruta), "nuevo");
    }
    // and through a link, the permissions of the file it names
    fs::remove(ruta);
    prueba::escribe(ruta, "viejo");
    ::chmod(ruta.c_str(), 0600);
    fs::create_symlink("p.gml", dir / "l.gml");
    guardaAtomico((dir / "l.gml").string(), std::string("nuevo"));
    EXPECT_EQ(modo(ruta), 0600u);
    // where the system allows it (as root) the owner and the group too
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(ruta.c_str(), 4321, 4322), 0);
        guardaAtomico(ruta.string(), std::string("otro"));
        struct stat st {};
        ::stat(ruta.c_str(), &st);
        EXPECT_EQ(st.st_uid, 4321u);
        EXPECT_EQ(st.st_gid, 4322u);
        EXPECT_EQ(st.st_mode & 07777, 0600u);
    }
    // a new file takes the usual permissions
    const mode_t mascara = ::umask(022);
    guardaAtomico((dir / "nuevo.gml").string(), std::string("x"));
    ::umask(mascara);
    EXPECT_EQ(modo(dir / "nuevo.gml"), 0644u);
}

TEST_F(Archivos, NoSeGuardaSobreLoQueNoEsUnArchivo) {
    const fs::path tuberia = dir / "tuberia.gml";
    ASSERT_EQ(::mkfifo(tuberia.c_str(), 0644), 0);
    fs::create_directories(dir / "carpeta.gml");
    fs::create_symlink("tuberia.gml", dir / "enlace.gml");
    const struct {
        fs::path ruta;
        const char* que;
    } casos[] = {{tuberia, "es una tubería (FIFO), no un archivo"},
                 {dir / "carpeta.gml", "es una carpeta, no un archivo"},
                 {dir / "enlace.gml", "es una tubería (FIFO), no un archivo"}};
    for (const auto& c : casos) {
        const std::string m = mensaje([&] { guardaAtomico(c.ruta.string(), std::string("x")); });
        EXPECT_EQ(m, "No se puede guardar el archivo \"" + c.ruta.string() + "\": " + c.que + ". Elija otro nombre.");
    }
    // a device node, where the test may make one (as root): a copy of the null device
    const fs::path dispositivo = dir / "nulo";
    if (::mknod(dispositivo.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0) {
        const std::string m = mensaje([&] { guardaAtomico(dispositivo.string(), std::string("x")); });
        EXPECT_EQ(m, "No se puede guardar el archivo \"" + dispositivo.string() +
                         "\": es un dispositivo, no un archivo. Elija otro nombre.");
        EXPECT_EQ(fs::status(dispositivo).type(), fs::file_type::character);
        fs::remove(dispositivo);
    }
    EXPECT_EQ(fs::status(tuberia).type(), fs::file_type::fifo);
    EXPECT_TRUE(fs::is_directory(dir / "carpeta.gml"));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir / "enlace.gml")));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 3);
}

TEST_F(Archivos, UnNombreLargoSeGuardaConUnTemporalMasCorto) {
    const std::string corto(233, 'a');
    EXPECT_EQ(prefijoTemporal(corto), "." + corto + ".guardando-");
    // 240 bytes, plain letters or two-byte characters: the temporary name fits
    // in a folder entry and is cut where a character begins
    for (const std::string& nombre : {std::string(236, 'b') + ".gml", [] {
                                          std::string s;
                                          for (int i = 0; i < 118; ++i) s += "ñ";
                                          return s + ".gml";
                                      }()}) {
        ASSERT_EQ(nombre.size(), 240u);
        const std::string prefijo = prefijoTemporal((dir / nombre).string());
        EXPECT_LE(prefijo.size() + 10, 255u);
        EXPECT_EQ(prefijo.rfind(".guardando-"), prefijo.size() - 11);
        EXPECT_NE(prefijo.find('~'), std::string::npos);
        // valid UTF-8: reading it back as text changes nothing
        EXPECT_EQ(aUtf8(prefijo), prefijo);
        guardaAtomico((dir / nombre).string(), std::string("largo"));
        EXPECT_EQ(prueba::leeTodo(dir / nombre), "largo");
    }
    // two long names with the same start have temporaries of their own
    EXPECT_NE(prefijoTemporal(std::string(250, 'c') + "1"), prefijoTemporal(std::string(250, 'c') + "2"));
    // a temporary left by a killed save of a long name is removed by the next one
    const std::string largo = std::string(245, 'd') + ".gml";
    const fs::path viejo = dir / (prefijoTemporal(largo) + "999999999");
    prueba::escribe(viejo, "a medias");
    guardaAtomico((dir / largo).string(), std::string("x"));
    EXPECT_FALSE(fs::exists(viejo));
}

TEST_F(Archivos, LaLecturaSeDetieneEnSuLimite) {
    const LimiteLectura limite{1 << 20, "1 MB", "un GML"};
    // a device without end, read whole or as a stream
    std::string m = mensaje([&] { leeArchivo("/dev/zero", limite); });
    EXPECT_EQ(m, "El archivo \"/dev/zero\" pasa de 1 MB, lo más que el programa lee de un GML: no se ha leído. "
                 "Compruebe que ha elegido el archivo correcto.");
    m = mensaje([&] {
        EntradaArchivo f = abreLectura("/dev/zero", limite);
        std::string s(1 << 16, '\0');
        while (f.read(s.data(), static_cast<std::streamsize>(s.size()))) {
        }
    });
    EXPECT_NE(m.find("pasa de 1 MB"), std::string::npos) << m;
    // a file larger than the limit is refused before it is read
    const fs::path grande = dir / "grande.txt";
    prueba::escribe(grande, std::string((1 << 20) + 1, '1'));
    EXPECT_NE(mensaje([&] { abreLectura(grande.string(), limite); }).find("pasa de 1 MB"), std::string::npos);
    EXPECT_NE(mensaje([&] { leeArchivo(grande.string(), limite); }).find("pasa de 1 MB"), std::string::npos);
    // up to the limit is read whole
    prueba::escribe(grande, std::string(1 << 20, '1'));
    EXPECT_EQ(leeArchivo(grande.string(), limite).size(), std::size_t(1) << 20);
    EXPECT_EQ(leeArchivo(grande.string()).size(), std::size_t(1) << 20);
    // the stated limits
    EXPECT_EQ(limiteGml.bytes, std::uint64_t(4) << 30);
    // a folder says what it is
    EXPECT_EQ(mensaje([&] { leeArchivo(dir.string()); }),
              "No se puede abrir el archivo \"" + dir.string() + "\": es una carpeta, no un archivo.");
}

TEST_F(Archivos, UnaTuberiaSeLeeUnaVezHastaElFinal) {
    const std::string gml =
        "<?xml version=\"1.0\"?><FeatureCollection><member>" + std::string(200000, ' ') + "</member></FeatureCollection>";
    const std::string coordenadas = "447000 4078000\n447010 4078000\n447010 4078020\n";
    const fs::path tuberia = dir / "tuberia";
    ASSERT_EQ(::mkfifo(tuberia.c_str(), 0600), 0);
    // The writer opens, writes and closes once: a second opening by the
    // reader would wait for ever, so the test would not end.
    auto escribeUnaVez = [&](const std::string& texto) {
        return std::thread([&tuberia, texto] { prueba::escribe(tuberia, texto); });
    };

    std::thread t = escribeUnaVez(gml);
    pugi::xml_document doc;
    cargaDocumento(doc, tuberia.string());
    t.join();
    EXPECT_STREQ(doc.document_element().name(), "FeatureCollection");
    EXPECT_TRUE(doc.document_element().child("member"));

    // a pipe carrying what is not XML is told where it fails, from the bytes read
    t = escribeUnaVez("<a><b></a>");
    const std::string m = mensaje([&] { cargaDocumento(doc, tuberia.string()); });
    t.join();
    EXPECT_NE(m.find(tuberia.string()), std::string::npos) << m;

    t = escribeUnaVez(coordenadas);
    Lineas MX, MY;
    cargaArchivoCoordenadas(tuberia.string(), MX, MY);
    t.join();
    EXPECT_EQ(MX.size(), 3u);
    EXPECT_EQ(MY[2], "4078020");
}
