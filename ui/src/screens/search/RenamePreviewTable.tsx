// The rename preview: each item's current name, an arrow, its new name, and why it will not be
// renamed when it will not; at most 200 lines are drawn.
import { Badge } from '../../components/Badge';
import type { Translator } from '../../i18n/translate';
import type { RenamePreview } from '../../search/records';
import { PREVIEW_ROWS, statusKey } from '../../search/rename-lines';

export function RenamePreviewTable({ tr, lines }: { tr: Translator; lines: readonly RenamePreview[] }) {
  return (
    <div class="rename-table-wrap">
      <table class="rename-table">
        <thead>
          <tr>
            <th scope="col" class="rename-old">
              {tr.t('rename.avant')}
            </th>
            <th scope="col" class="rename-arrow" aria-hidden="true" />
            <th scope="col">{tr.t('rename.apres')}</th>
          </tr>
        </thead>
        <tbody>
          {lines.slice(0, PREVIEW_ROWS).map((line, i) => {
            const key = statusKey(line);
            return (
              <tr key={`${i}:${line.source}`} class={key ? 'rename-line rename-line-off' : 'rename-line'}>
                <td
                  class="rename-old"
                  title={line.source}
                >{`${line.kind === 'directory' ? '▰ ' : ''}${line.old_name}`}</td>
                <td class="rename-arrow" aria-hidden="true">
                  →
                </td>
                <td>
                  <div class="rename-new">
                    <span class="rename-new-name">{line.new_name}</span>
                    {key ? (
                      <Badge tone={line.status.type === 'unchanged' ? 'neutral' : 'alert'}>{tr.t(key)}</Badge>
                    ) : null}
                    {line.case_only ? <Badge>{tr.t('rename.casseSeule')}</Badge> : null}
                    {line.ext_changed ? <Badge tone="alert">{tr.t('rename.extChangee')}</Badge> : null}
                  </div>
                </td>
              </tr>
            );
          })}
        </tbody>
      </table>
    </div>
  );
}
