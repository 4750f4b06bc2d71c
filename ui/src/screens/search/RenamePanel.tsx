// The rename panel, for one search result or several. One item: its base name in a field, its
// extension fixed unless the user chooses to change it. Several: a rename recipe. The preview
// follows every change after a short pause; confirming makes a rename plan of the lines that can
// be renamed and carries it out. Failures stay inside the panel.
import { useMemo, useState } from 'preact/hooks';
import { invoke } from '../../bridge';
import { TextField } from '../../components/Field';
import { renderError } from '../../i18n/render';
import type { ExecutionResult } from '../../records';
import { defaultRecipe } from '../../search/recipe';
import type { RenamePreview, RenameRecipe, SearchHit } from '../../search/records';
import { changesSomeExtension, confirmLabel, okLines, previewSummary } from '../../search/rename-lines';
import { joinName, splitName } from '../../search/split-name';
import { useActivity } from '../../shell/context/activity';
import { useTexts } from '../../shell/context/texts';
import { whileBusy } from '../../state/while-busy';
import { Panel } from './Panel';
import { RecipeForm } from './RecipeForm';
import { RenamePreviewTable } from './RenamePreviewTable';
import { useAfterPause } from './use-after-pause';

/** Pause after the last change before the preview is asked for. */
export const PREVIEW_DEBOUNCE_MS = 120;

type Request = { kind: 'one'; pair: [string, string] } | { kind: 'batch'; recipe: RenameRecipe; paths: string[] };

/** The preview lines of `request`, as the program answers them. */
function previewOf(request: Request): Promise<RenamePreview[]> {
  const asked =
    request.kind === 'one'
      ? invoke('rename_explicit_preview', { pairs: [request.pair] })
      : invoke('rename_preview', { recipe: request.recipe, pathsIn: request.paths });
  return asked.then((lines) => (Array.isArray(lines) ? lines : []));
}

interface Props {
  items: SearchHit[];
  onClose(): void;
  /** The rename was carried out: its report goes to the search screen. */
  onDone(report: ExecutionResult): void;
}

export function RenamePanel({ items, onClose, onDone }: Props) {
  const { tr } = useTexts();
  const activity = useActivity();
  const single = items.length === 1;
  const first = items[0];
  const parts = useMemo(() => splitName(first.name, first.kind), [first]);
  const [base, setBase] = useState(parts.base);
  const [editExtension, setEditExtension] = useState(false);
  const [extension, setExtension] = useState(parts.extension.replace(/^\./, ''));
  const [recipe, setRecipe] = useState<RenameRecipe>(defaultRecipe);
  const [running, setRunning] = useState(false);
  const [runFailure, setRunFailure] = useState<{ value: unknown } | null>(null);

  const newName = editExtension ? joinName(base, extension) : `${base}${parts.extension}`;
  const paths = useMemo(() => items.map((i) => i.path), [items]);
  const request: Request = single ? { kind: 'one', pair: [first.path, newName] } : { kind: 'batch', recipe, paths };
  // The preview of the latest request, asked for 120 ms after it stopped changing.
  const key = single ? `1\u0000${newName}` : JSON.stringify(recipe);
  const { value: lines, pending, failure } = useAfterPause(PREVIEW_DEBOUNCE_MS, key, () => previewOf(request));

  const ok = lines ? okLines(lines) : [];
  const failureShown = runFailure ?? failure;

  const confirm = async () => {
    if (ok.length === 0 || running) return;
    setRunning(true);
    setRunFailure(null);
    await whileBusy(activity, async () => {
      try {
        const plan = await invoke('rename_plan', { previews: ok });
        const report = await invoke('execute_plan', { plan });
        onDone(report);
      } catch (error) {
        setRunFailure({ value: error });
        setRunning(false);
      }
    });
  };

  const title = single ? tr.t('rename.titre', { nom: first.name }) : tr.t('rename.titreLot', { n: items.length });

  return (
    <Panel id="renommer" title={title} onClose={onClose} locked={running} wide>
      <form
        class="panel-body"
        onSubmit={(event) => {
          event.preventDefault();
          void confirm();
        }}
      >
        {single ? (
          <div class="field-row">
            <TextField label={tr.t('rename.nom')} width="grow" name="nom" value={base} autoselect onValue={setBase} />
            {first.kind === 'directory' ? null : editExtension ? (
              <TextField
                label={tr.t('rename.extension')}
                width="narrow"
                name="extension"
                value={extension}
                onValue={setExtension}
              />
            ) : parts.extension !== '' ? (
              <p class="field field-narrow">
                <span class="field-label">{tr.t('rename.extension')}</span>
                <span class="fixed-extension" data-extension="">
                  {parts.extension}
                </span>
              </p>
            ) : null}
            {first.kind === 'directory' ? null : (
              <label class="check-field">
                <input
                  type="checkbox"
                  name="modifierExtension"
                  checked={editExtension}
                  onChange={(e) => setEditExtension(e.currentTarget.checked)}
                />
                <span>{tr.t('rename.modifierExtension')}</span>
              </label>
            )}
          </div>
        ) : (
          <RecipeForm tr={tr} recipe={recipe} onChange={setRecipe} />
        )}

        {failureShown ? (
          <p class="tone-box tone-danger" role="alert">
            {renderError(tr, failureShown.value)}
          </p>
        ) : null}
        {lines && changesSomeExtension(lines) ? (
          <p class="tone-box tone-alert">{tr.t('rename.extensionAvert')}</p>
        ) : null}
        {lines ? <RenamePreviewTable tr={tr} lines={lines} /> : null}

        <div class="panel-foot">
          <p class="panel-summary" aria-live="polite">
            {lines ? previewSummary(tr, lines) : '\u00a0'}
          </p>
          <button type="button" class="button button-quiet" disabled={running} onClick={onClose}>
            {tr.t('commun.annuler')}
          </button>
          <button
            type="submit"
            class="button button-primary"
            disabled={ok.length === 0 || pending || running || activity.busy}
          >
            {confirmLabel(tr, single, ok.length)}
          </button>
        </div>
      </form>
    </Panel>
  );
}
