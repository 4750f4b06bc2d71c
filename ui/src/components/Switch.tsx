// An on/off switch: a check box that assistive technologies announce as a switch, named by
// `label` (shown beside it, or only announced when `hidden` is set).
import './switch.css';

interface Props {
  checked: boolean;
  label: string;
  onChange(checked: boolean): void;
  disabled?: boolean;
  /** The label is announced but not shown (the row around the switch already says it). */
  hidden?: boolean;
}

export function Switch({ checked, label, onChange, disabled, hidden }: Props) {
  return (
    <label class="switch">
      <input
        type="checkbox"
        role="switch"
        class="switch-input"
        checked={checked}
        disabled={disabled}
        aria-label={hidden ? label : undefined}
        onChange={(e) => onChange((e.target as HTMLInputElement).checked)}
      />
      <span class="switch-track" aria-hidden="true" />
      {hidden ? null : <span class="switch-label">{label}</span>}
    </label>
  );
}
