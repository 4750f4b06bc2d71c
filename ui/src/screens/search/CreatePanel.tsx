// The creation panel: a new empty folder or file in a chosen folder. The name is checked a
// moment after each change (free, taken, or refused and why); creating goes through the
// journal, so the search screen can offer to undo it.
import { useMemo, useRef, useState } from 'preact/hooks';
import { invoke } from '../../bridge';
import { Field, TextField } from '../../components/Field';
import { Icon } from '../../components/Icon';
import { locationName } from '../../format/names';
import { renderError } from '../../i18n/render';
import type { ExecutionResult } from '../../records';
import { checkLine, defaultNewName } from '../../search/creation';
import { favouriteName } from '../../search/favourite-name';
import type { NewItemKind } from '../../search/records';
import { foundLocations, useLists } from '../../shell/context/lists';
import { useTexts } from '../../shell/context/texts';
import { Panel } from './Panel';
import { useAfterPause } from './use-after-pause';

/** Pause after the last change of folder or name before the name is checked. */
export const CHECK_DEBOUNCE_MS = 100;

interface Props {
  /** The folder the panel starts on ("" for none), and the folders picked in the search screen. */
  initialParent: string;
  picked: readonly string[];
  onClose(): void;
  onDone(report: ExecutionResult, name: string): void;
}

interface Answer {
  parent: string;
  name: string;
  code: string | null;
}

export function CreatePanel({ initialParent, picked, onClose, onDone }: Props) {
  const { tr, paths } = useTexts();
  const { locations: tracked, favourites } = useLists();
  const locations = useMemo(() => foundLocations(tracked), [tracked]);
  const [kind, setKind] = useState<NewItemKind>('directory');
  const [parent, setParent] = useState(initialParent);
  const [name, setName] = useState(() => defaultNewName(tr, 'directory'));
  const [createFailure, setCreateFailure] = useState<{ value: unknown; answered: number } | null>(null);
  const [running, setRunning] = useState(false);
  const nameField = useRef<HTMLInputElement>(null);

  /** Every folder the new item can go to, each once: tracked locations, favourites, picked folders. */
  const folders = useMemo(() => {
    const list: { path: string; label: string }[] = [];
    const add = (path: string, label: string) => {
      if (path !== '' && !list.some((f) => f.path === path)) list.push({ path, label });
    };
    for (const l of locations) add(l.path, `${locationName(tr, l)} — ${paths.shorten(l.path, 40)}`);
    for (const f of favourites) add(f.path, `★ ${favouriteName(paths, f)} — ${paths.shorten(f.path, 40)}`);
    for (const p of picked) add(p, paths.shorten(p, 52));
    add(initialParent, paths.shorten(initialParent, 52));
    return list;
  }, [tr, paths, locations, favourites, picked, initialParent]);

  // The name is checked 100 ms after the last change; only the latest answer counts.
  const check = useAfterPause<Answer>(
    CHECK_DEBOUNCE_MS,
    JSON.stringify([parent, name]),
    parent === ''
      ? null
      : () =>
          invoke('create_check', { parent, name }).then((code) => ({
            parent,
            name,
            code: typeof code === 'string' ? code : null,
          })),
  );
  const answer = check.value;
  // A failed creation shows until the next check answers.
  const failure = createFailure !== null && createFailure.answered === check.answered ? createFailure : check.failure;

  const switchKind = (next: NewItemKind) => {
    if (next === kind) return;
    setKind(next);
    setName(defaultNewName(tr, next));
    requestAnimationFrame(() => {
      nameField.current?.focus();
      nameField.current?.select();
    });
  };

  const current = answer !== null && answer.parent === parent && answer.name === name;
  const line =
    parent === ''
      ? checkLine(tr, paths, '', name, null)
      : current
        ? checkLine(tr, paths, parent, name, answer.code)
        : null;
  const canCreate = parent !== '' && current && line !== null && !line.problem && !running;

  const create = async () => {
    if (!canCreate) return;
    setRunning(true);
    setCreateFailure(null);
    try {
      const report = await invoke('create_item', { parent, name, kind });
      onDone(report, name);
    } catch (error) {
      setCreateFailure({ value: error, answered: check.answered });
      setRunning(false);
    }
  };

  return (
    <Panel id="creer" title={tr.t('create.titre')} onClose={onClose} locked={running}>
      <form
        class="panel-body"
        onSubmit={(event) => {
          event.preventDefault();
          void create();
        }}
      >
        <fieldset class="create-kinds">
          <legend class="visually-hidden">{tr.t('create.titre')}</legend>
          {(['directory', 'file'] as const).map((k) => (
            <label class="choice" key={k}>
              <input type="radio" name="genre" value={k} checked={kind === k} onChange={() => switchKind(k)} />
              <Icon symbol={k === 'directory' ? '▰' : '▢'} size={17} />
              <span>{tr.t(k === 'directory' ? 'create.dossier' : 'create.fichier')}</span>
            </label>
          ))}
        </fieldset>
        <Field label={tr.t('create.dans')}>
          <select class="input" name="dans" value={parent} onChange={(e) => setParent(e.currentTarget.value)}>
            {parent === '' ? <option value="">{tr.t('create.choisirDossier')}</option> : null}
            {folders.map((f) => (
              <option key={f.path} value={f.path}>
                {f.label}
              </option>
            ))}
          </select>
        </Field>
        <TextField
          label={tr.t('create.nom')}
          name="nom"
          value={name}
          autoselect
          inputRef={nameField}
          onValue={setName}
        />
        <p
          class={line?.problem && parent !== '' ? 'create-line create-line-problem' : 'create-line'}
          aria-live="polite"
          data-check=""
        >
          {line ? line.text : '\u00a0'}
        </p>
        {failure ? (
          <p class="tone-box tone-danger" role="alert">
            {renderError(tr, failure.value)}
          </p>
        ) : null}
        <div class="panel-foot">
          <span class="panel-summary" />
          <button type="button" class="button button-quiet" disabled={running} onClick={onClose}>
            {tr.t('commun.annuler')}
          </button>
          <button type="submit" class="button button-primary" disabled={!canCreate}>
            {tr.t('create.valider')}
          </button>
        </div>
      </form>
    </Panel>
  );
}
