// The filters of the preview (a name search, chips, the chosen destination) and the action row
// that acts on the entries passing them.
import { Icon } from '../../components/Icon';
import type { Translator } from '../../i18n/translate';
import type { DestinationChoices } from '../../tidying/destinations';
import type { Chip, Filter } from '../../tidying/filter';
import { DestinationMenu } from './DestinationMenu';

interface Props {
  tr: Translator;
  filter: Filter;
  filtering: boolean;
  /** The chosen destination's display name. */
  destinationName: string | null;
  showRenamed: boolean;
  showDirectories: boolean;
  passing: number;
  choices: DestinationChoices;
  rebuilding: boolean;
  onFilter(next: Filter): void;
  onSelectPassing(selected: boolean): void;
  onSelectOnly(): void;
  onClassify(value: string): void;
}

export function FilterBar(props: Props) {
  const { tr, filter, filtering } = props;
  const chips: [Chip, string][] = [
    ['tous', 'filtre.tous'],
    ['coches', 'filtre.coches'],
    ['noncoches', 'filtre.noncoches'],
  ];
  if (props.showRenamed) chips.push(['renommes', 'filtre.renommes']);
  if (props.showDirectories) chips.push(['dossiers', 'filtre.dossiers']);
  const set = (change: Partial<Filter>) => props.onFilter({ ...filter, ...change });

  return (
    <section class="filters" aria-label={tr.t('recherche.label')}>
      <div class="filter-line">
        <label class="search-box">
          <span class="visually-hidden">{tr.t('recherche.label')}</span>
          <span class="search-symbol" aria-hidden="true">
            <Icon symbol="⌕" size={17} />
          </span>
          <input
            class="search-input"
            type="search"
            placeholder={tr.t('recherche.placeholder')}
            value={filter.text}
            spellcheck={false}
            autoComplete="off"
            onInput={(event) => set({ text: event.currentTarget.value })}
            onKeyDown={(event) => {
              if (event.key === 'Escape') {
                event.preventDefault();
                set({ text: '' });
              }
            }}
          />
          {filter.text !== '' ? (
            <button
              type="button"
              class="search-clear"
              aria-label={tr.t('recherche.effacer')}
              onClick={() => set({ text: '' })}
            >
              ✕
            </button>
          ) : null}
        </label>
        <div class="chips" role="group" aria-label={tr.t('recherche.label')}>
          {chips.map(([chip, key]) => (
            <button
              key={chip}
              type="button"
              class="chip"
              aria-pressed={filter.chip === chip}
              onClick={() => set({ chip })}
            >
              {tr.t(key)}
            </button>
          ))}
          {filter.destination !== null ? (
            <span class="chip chip-destination">
              {tr.t('filtre.destination', { nom: props.destinationName ?? '' })}
              <button
                type="button"
                class="chip-remove"
                aria-label={tr.t('filtre.retirerDestination')}
                onClick={() => set({ destination: null })}
              >
                ✕
              </button>
            </span>
          ) : null}
        </div>
      </div>
      <div class="action-row">
        <p class="action-count" aria-live="polite">
          {filtering
            ? tr.plural(props.passing, 'resultats.un', 'resultats.n')
            : tr.plural(props.passing, 'commun.elementsUn', 'commun.elements')}
        </p>
        <div class="action-buttons">
          <button
            type="button"
            class="button button-quiet button-small"
            disabled={props.rebuilding || props.passing === 0}
            onClick={() => props.onSelectPassing(true)}
          >
            {tr.t(filtering ? 'resultats.cocher' : 'plan.toutCocher')}
          </button>
          <button
            type="button"
            class="button button-quiet button-small"
            disabled={props.rebuilding || props.passing === 0}
            onClick={() => props.onSelectPassing(false)}
          >
            {tr.t(filtering ? 'resultats.decocher' : 'plan.toutDecocher')}
          </button>
          {filtering ? (
            <button
              type="button"
              class="button button-quiet button-small"
              disabled={props.rebuilding}
              onClick={props.onSelectOnly}
            >
              {tr.t('resultats.seulement')}
            </button>
          ) : null}
          <DestinationMenu
            tr={tr}
            choices={props.choices}
            value=""
            placeholder={tr.t('resultats.classer')}
            label={tr.t('resultats.classer')}
            disabled={props.rebuilding || props.passing === 0}
            onChoose={props.onClassify}
          />
        </div>
      </div>
    </section>
  );
}
