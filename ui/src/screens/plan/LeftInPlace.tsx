// The items of the analysis that the plan leaves where they are, with the reason; a folder can
// be added to the tidying as a whole ("ranger aussi"), which rebuilds the plan.
import { useState } from 'preact/hooks';
import { Badge } from '../../components/Badge';
import { Icon } from '../../components/Icon';
import { reasonKey } from '../../format/names';
import type { Translator } from '../../i18n/translate';
import type { ScanEntry } from '../../records';

const ROWS_AT_A_TIME = 40;
const DIRECTORY_REASONS = new Set(['non-empty-directory', 'empty-directory']);

interface Props {
  tr: Translator;
  entries: readonly ScanEntry[];
  chosen: readonly string[];
  initiallyOpen: boolean;
  disabled: boolean;
  /** Resolves once the plan has been rebuilt (or the rebuild failed). */
  onChoose(path: string, chosen: boolean): Promise<unknown>;
}

export function LeftInPlace({ tr, entries, chosen, initiallyOpen, disabled, onChoose }: Props) {
  const [open, setOpen] = useState(initiallyOpen);
  const [limit, setLimit] = useState(ROWS_AT_A_TIME);
  // The user's click shows at once; the plan catches up when the rebuild ends.
  const [pending, setPending] = useState<Record<string, boolean>>({});
  const chosenSet = new Set(chosen);
  const choose = (path: string, value: boolean) => {
    setPending((p) => ({ ...p, [path]: value }));
    void onChoose(path, value).finally(() =>
      setPending((p) => {
        const { [path]: _done, ...rest } = p;
        return rest;
      }),
    );
  };
  const count = entries.filter((e) => !chosenSet.has(e.path)).length;
  if (entries.length === 0) return null;
  return (
    <section class="card left-in-place" aria-labelledby="laisses-titre">
      <header class="card-head">
        <h2 class="card-title" id="laisses-titre">
          {tr.t('apercu.laisses', { n: count })}
        </h2>
        <button
          type="button"
          class="button button-quiet button-small"
          aria-expanded={open}
          aria-controls="laisses-liste"
          onClick={() => setOpen(!open)}
        >
          {tr.t(open ? 'apercu.masquer' : 'apercu.afficher')}
        </button>
      </header>
      {open ? (
        <>
          <p class="card-text">{tr.t('apercu.laissesTexte')}</p>
          <ul class="rows left-list" id="laisses-liste">
            {entries.slice(0, limit).map((entry) => {
              const canTidy = DIRECTORY_REASONS.has(String(entry.ignored));
              const isChosen = pending[entry.path] ?? chosenSet.has(entry.path);
              return (
                <li class="row left-row" key={entry.path}>
                  <span
                    class={entry.kind === 'directory' ? 'entry-kind entry-kind-dir' : 'entry-kind'}
                    aria-hidden="true"
                  >
                    <Icon symbol={entry.kind === 'directory' ? '▰' : '▢'} size={17} />
                  </span>
                  <div class="row-main">
                    <p class="left-name" title={entry.path}>
                      {entry.name}
                    </p>
                    <p class="entry-meta">
                      <Badge>{tr.t(reasonKey(String(entry.ignored)))}</Badge>
                      {entry.kind === 'directory' && typeof entry.child_count === 'number' ? (
                        <span class="entry-size">{tr.t('scan.contient', { n: entry.child_count })}</span>
                      ) : null}
                    </p>
                  </div>
                  {canTidy ? (
                    <label class="tidy-too">
                      <input
                        type="checkbox"
                        checked={isChosen}
                        disabled={disabled}
                        onChange={(e) => choose(entry.path, e.currentTarget.checked)}
                      />
                      <span>{tr.t('apercu.rangerAussi')}</span>
                    </label>
                  ) : null}
                </li>
              );
            })}
          </ul>
          {entries.length > limit ? (
            <button
              type="button"
              class="button button-quiet button-small group-more"
              onClick={() => setLimit(limit + ROWS_AT_A_TIME)}
            >
              {tr.t('apercu.voirSuite', { n: Math.min(ROWS_AT_A_TIME, entries.length - limit) })}
            </button>
          ) : null}
        </>
      ) : null}
    </section>
  );
}
