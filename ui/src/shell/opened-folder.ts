// A folder handed to the page from outside, whose analysis and preview it opens: in served
// mode the address carries it ("#token=…&dossier=/home/…"), in the window the program keeps
// it until the page takes it (take_opened_folder) and says so by the event "clarova://open".

/** The folder the address's fragment names ("dossier"), or null. */
export function folderFromHash(hash: string): string | null {
  const folder = new URLSearchParams(hash.replace(/^#/, '')).get('dossier');
  return folder !== null && folder !== '' ? folder : null;
}

/** The fragment without its folder, so that reloading the page does not open it again. */
export function hashWithoutFolder(hash: string): string {
  const params = new URLSearchParams(hash.replace(/^#/, ''));
  params.delete('dossier');
  const rest = params.toString();
  return rest === '' ? '' : `#${rest}`;
}
