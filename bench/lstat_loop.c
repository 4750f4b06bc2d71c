/* The reference for the analyses measured through the programs: a bare C program that
 * lists one folder, lstat()s every item and lists each sub-folder once to count its items,
 * the system calls no analysis can avoid. Prints the number of items seen.
 * Usage: lstat_loop <folder> */
#include <dirent.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: lstat_loop <folder>\n");
    return 2;
  }
  DIR* dir = opendir(argv[1]);
  if (dir == NULL) {
    perror(argv[1]);
    return 1;
  }
  unsigned long seen = 0;
  char path[8192];
  struct dirent* entry;
  while ((entry = readdir(dir)) != NULL) {
    if (strcmp(entry->d_name, ".") == 0 || strcmp(entry->d_name, "..") == 0) continue;
    snprintf(path, sizeof path, "%s/%s", argv[1], entry->d_name);
    struct stat st;
    if (lstat(path, &st) != 0) continue;
    ++seen;
    if (S_ISDIR(st.st_mode)) {
      DIR* sub = opendir(path);
      if (sub == NULL) continue;
      struct dirent* child;
      while ((child = readdir(sub)) != NULL) seen += child->d_name[0] != '.';
      closedir(sub);
    }
  }
  closedir(dir);
  printf("%lu\n", seen);
  return 0;
}
