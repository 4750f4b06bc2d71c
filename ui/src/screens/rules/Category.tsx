// A rule's category as the rules screen shows it (a badge with the category's colour) and the
// list to choose one from. A rule may name a category the program does not list; it is shown
// and offered under its own id rather than lost.
import { Field } from '../../components/Field';
import { categoryName } from '../../format/names';
import { categoryColour } from '../../tidying/groups';
import { useLists } from '../../shell/context/lists';
import { useTexts } from '../../shell/context/texts';

export function CategoryBadge({ id }: { id: string }) {
  const { tr } = useTexts();
  const { categories } = useLists();
  const label = categories.find((c) => c.id === id)?.label ?? id;
  return (
    <span class="badge rule-category">
      <span class="dot" style={{ background: categoryColour(id, categories) }} aria-hidden="true" />
      {categoryName(tr, id, label)}
    </span>
  );
}

interface SelectProps {
  label: string;
  name: string;
  value: string;
  onChange(id: string): void;
}

export function CategorySelect({ label, name, value, onChange }: SelectProps) {
  const { tr } = useTexts();
  const { categories } = useLists();
  const listed = categories.some((c) => c.id === value);
  return (
    <Field label={label}>
      <select class="input" name={name} value={value} onChange={(e) => onChange((e.target as HTMLSelectElement).value)}>
        {categories.map((c) => (
          <option value={c.id} key={c.id}>
            {categoryName(tr, c.id, c.label)}
          </option>
        ))}
        {listed ? null : <option value={value}>{categoryName(tr, value, value)}</option>}
      </select>
    </Field>
  );
}
