// The benchmarks' folders, made from a seed: a flat messy Desktop and a deep project tree.
#include "corpus.hpp"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string_view>

namespace clarova::bench {

namespace fs = std::filesystem;

namespace {

// Builds folders of files, sub-folders and links whose names, kinds and sizes come from a seeded
// generator, so the same arguments give the same layout. Both builders pick from the two tables
// here and create their files through `write_bytes`, which throws on failure. The remaining
// functions make and remove a temporary folder and read this process's peak memory.
constexpr std::array<std::string_view, 40> kExtensions = {
    "pdf",  "PDF",  "jpg", "JPG",    "jpeg", "png",  "heic", "gif", "webp",     "svg",  "mp4", "mkv", "mov", "mp3",
    "flac", "wav",  "zip", "tar.gz", "7z",   "iso",  "exe",  "deb", "AppImage", "docx", "odt", "txt", "md",  "xlsx",
    "csv",  "pptx", "js",  "py",     "rs",   "json", "vcf",  "ics", "epub",     "log",  "bin", ""};

// `pick` indexes by remainder of the table's size, so adding, removing or moving an entry changes
// what a given seed produces.
constexpr std::array<std::string_view, 24> kWords = {"Facture EDF",   "Capture d’écran", "Screenshot",
                                                     "rapport final", "Projet été",      "vacances à Nice",
                                                     "L’Été 2023",    "relevé banque",   "IMG",
                                                     "DSC",           "Noël famille",    "budget 2024",
                                                     "devis client",  "notes",           "recette crêpes",
                                                     "contrat",       "attestation",     "présentation",
                                                     "brouillon",     "Копия",           "写真",
                                                     "café",          "Dockerfile",      "meeting"};

void write_bytes(const std::string& path, std::size_t size) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) throw std::runtime_error("cannot create " + path);
  // `ftruncate` sets the length without writing data; the content reads as zeros. Size 0 needs no
  // call, as O_TRUNC already left the file empty.
  if (size > 0 && ::ftruncate(fd, static_cast<off_t>(size)) != 0) {
    ::close(fd);
    throw std::runtime_error("cannot size " + path);
  }
  ::close(fd);
}

}  // namespace

void make_flat_corpus(const std::string& folder, std::size_t items, std::uint32_t seed, bool empty_files) {
  fs::create_directories(folder);
  std::mt19937 rng(seed);
  auto pick = [&](std::size_t n) { return static_cast<std::size_t>(rng() % n); };
  for (std::size_t i = 0; i < items; ++i) {
    // Out of 100 rolls, 3 give an empty folder, 3 a filled one, 2 a link, 2 a dotfile and the
    // other 90 an ordinary file.
    const std::size_t roll = pick(100);
    // The item number keeps names distinct when the same word comes up again.
    const std::string stem = std::string(kWords[pick(kWords.size())]) + " " + std::to_string(i);
    const std::string base = folder + "/";
    if (roll < 3) {  // empty sub-folder
      fs::create_directory(base + "dossier vide " + std::to_string(i));
    } else if (roll < 6) {  // non-empty sub-folder
      const std::string dir = base + "Projet " + std::to_string(i);
      fs::create_directory(dir);
      write_bytes(dir + "/dedans.txt", 10);
    } else if (roll < 8) {  // symbolic link, sometimes dangling
      // Only 6 and 7 reach this branch: 6 links to /tmp, 7 to a path under /nonexistent.
      fs::create_symlink(roll == 6 ? std::string("/tmp") : "/nonexistent/" + std::to_string(i),
                         base + "lien " + std::to_string(i));
    } else if (roll < 10) {  // dotfile
      write_bytes(base + ".cache-" + std::to_string(i), 5);
    } else {
      const std::string_view ext = kExtensions[pick(kExtensions.size())];
      const std::string name = ext.empty() ? stem : stem + "." + std::string(ext);
      // Drawn even when `empty_files` is set, so both settings consume the same random numbers and
      // produce the same names.
      const std::size_t size = pick(64 * 1024);
      write_bytes(base + name, empty_files ? 0 : size);
    }
  }
}

void make_tree_corpus(const std::string& root, std::size_t entries, std::uint32_t seed) {
  fs::create_directories(root);
  std::mt19937 rng(seed);
  auto pick = [&](std::size_t n) { return static_cast<std::size_t>(rng() % n); };
  std::size_t made = 0;
  std::size_t project = 0;
  while (made < entries) {
    // A project: a few source folders, a .git folder and a node_modules folder.
    const std::string dir = root + "/projet-" + std::to_string(project++);
    fs::create_directories(dir + "/src/module");
    fs::create_directories(dir + "/.git/objects");
    fs::create_directories(dir + "/node_modules/paquet/lib");
    made += 6;
    // Files stop at 60 per project or at the target. With `entries` 100, the first project brings
    // `made` to 66, the second starts its files at 72 and adds 28.
    for (int f = 0; f < 60 && made < entries; ++f, ++made) {
      const std::string_view word = kWords[pick(kWords.size())];
      const std::string_view ext = kExtensions[pick(kExtensions.size())];
      std::string where;
      switch (pick(5)) {
        case 0: where = dir + "/.git/objects"; break;
        case 1: where = dir + "/node_modules/paquet/lib"; break;
        case 2: where = dir + "/src/module"; break;
        // Draws 3 and 4 both land here, so src gets about two fifths of the files.
        default: where = dir + "/src"; break;
      }
      const std::string name =
          std::string(word) + "_" + std::to_string(made) + (ext.empty() ? "" : ".") + std::string(ext);
      write_bytes(where + "/" + name, 0);
    }
  }
}

std::string make_temp_folder(const std::string& prefix) {
  // `mkdtemp` replaces the six X's in this buffer, so the string returned is the real path.
  std::string pattern = "/tmp/" + prefix + "-XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  return pattern;
}

void remove_tree(const std::string& path) {
  std::error_code ec;
  // The error code overload reports failures without throwing, and the result is dropped: cleanup
  // is best effort.
  fs::remove_all(path, ec);
}

std::size_t peak_rss_kb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    // `substr(6)` drops the label; `stoul` skips the blanks and stops at the unit, so "VmHWM: 5120
    // kB" gives 5120.
    if (line.rfind("VmHWM:", 0) == 0) return std::stoul(line.substr(6));
  }
  return 0;
}

}  // namespace clarova::bench
