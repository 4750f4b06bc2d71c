// A Desktop in need of tidying, written into a temporary home: documents, pictures, archives,
// a folder, hidden files and shortcuts, and names already taken in the category folders.
// Used by the screenshots and by hand; the browser tests build their own, smaller folders.
import { mkdirSync, symlinkSync, utimesSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

const FILES = [
  'Facture EDF mars.pdf',
  'Devis cuisine.pdf',
  'Relevé bancaire avril.pdf',
  'Contrat de location.pdf',
  'Photo vacances Été 2024.jpg',
  'IMG_2041.JPG',
  'IMG_2042.JPG',
  'Capture d’écran 2025-03-02.png',
  'Capture d’écran 2025-03-05.png',
  'Rapport annuel.docx',
  'Notes réunion.txt',
  'Budget 2025.xlsx',
  'Présentation client.pptx',
  'CV Ana.odt',
  'Album.zip',
  'sauvegarde-mars.tar.gz',
  'installateur-app.deb',
  'script.py',
  'Chanson.mp3',
  'Vidéo anniversaire.mp4',
  'fichier sans extension',
  'photo.jpg',
  'Liste de courses.md',
];

export function writeDesktop(home) {
  const desktop = join(home, 'Desktop');
  mkdirSync(desktop, { recursive: true });
  // Dated a few days back, as a real Desktop's files would be (no "recently modified" warnings).
  const past = new Date(Date.now() - 5 * 24 * 3600 * 1000);
  FILES.forEach((name, i) => {
    writeFileSync(join(desktop, name), 'x'.repeat(200 + i * 137));
    utimesSync(join(desktop, name), past, past);
  });
  mkdirSync(join(desktop, 'Projets 2023', 'Factures'), { recursive: true });
  writeFileSync(join(desktop, 'Projets 2023', 'plan.txt'), 'plan');
  mkdirSync(join(desktop, 'Vide'));
  mkdirSync(join(desktop, 'Images'));
  writeFileSync(join(desktop, 'Images', 'photo.jpg'), 'déjà là');
  mkdirSync(join(desktop, 'Travail'));
  writeFileSync(join(desktop, 'Travail', 'Devis cuisine.pdf'), 'déjà là');
  writeFileSync(join(desktop, '.cache-miniatures'), '');
  writeFileSync(join(desktop, 'Navigateur.desktop'), '[Desktop Entry]');
  symlinkSync(join(home, 'Documents'), join(desktop, 'Mes documents'));
  const downloads = join(home, 'Downloads');
  mkdirSync(downloads, { recursive: true });
  for (let i = 1; i <= 7; i += 1) {
    writeFileSync(join(downloads, `telechargement-${i}.pdf`), 'y'.repeat(1000 * i));
    utimesSync(join(downloads, `telechargement-${i}.pdf`), past, past);
  }
  // A synchronised folder with nothing loose in it.
  mkdirSync(join(home, 'Dropbox', 'Photos', 'Images'), { recursive: true });
  return desktop;
}
