// A row of figures, each a label over its value (a count, a size).
export interface Figure {
  /** Tells the figures apart; with `idPrefix`, the end of the figure's element id. */
  key: string;
  label: string;
  value: string;
}

interface Props {
  figures: readonly Figure[];
  /** Gives each figure the id `idPrefix` + its key. */
  idPrefix?: string;
  class?: string;
}

export function Figures({ figures, idPrefix, class: extra }: Props) {
  return (
    <dl class={`figures${extra ? ` ${extra}` : ''}`}>
      {figures.map((figure) => (
        <div class="figure" key={figure.key} id={idPrefix === undefined ? undefined : `${idPrefix}${figure.key}`}>
          <dt>{figure.label}</dt>
          <dd>{figure.value}</dd>
        </div>
      ))}
    </dl>
  );
}
