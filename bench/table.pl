#!/usr/bin/perl
# Prints the table of figures from one run of the benchmarks: each figure of
# this program beside its floor (the least work the task needs) or its peer
# (the toolkit's own way), the ratio of the two, and the goal where there is
# one.
#   perl bench/table.pl RESULTS_FOLDER
use strict;
use warnings;
use utf8;
use JSON::PP;

binmode STDOUT, ':encoding(UTF-8)';

my $folder = shift or die "usage: table.pl RESULTS_FOLDER\n";

my %time_ms;    # benchmark name -> wall time of one iteration, in ms
my %paired;     # benchmark name -> {ratio, program_ms, floor_ms} (bench/PairedRatio.h)
my %to_ms = (ns => 1e-6, us => 1e-3, ms => 1, s => 1e3);
for my $file (glob "$folder/bench_*.json") {
    my $results = decode_json(slurp($file));
    for my $b (@{ $results->{benchmarks} }) {
        next if ($b->{run_type} // 'iteration') ne 'iteration' || $b->{error_occurred};
        # A benchmark with manual time is named .../manual_time, one with a
        # minimum time of its own .../min_time:<seconds>.
        (my $name = $b->{name}) =~ s{/(?:manual_time|min_time:[0-9.]+)(?=/|$)}{}g;
        $time_ms{$name} = $b->{real_time} * $to_ms{ $b->{time_unit} };
        $paired{$name} = { map { $_ => $b->{$_} } qw(ratio program_ms floor_ms) } if defined $b->{ratio};
    }
}
my %startup;
my $startup_ratios;
if (-e "$folder/startup.json") {
    my $startup = decode_json(slurp("$folder/startup.json"));
    for my $case (@{ $startup->{startup} }) {
        $startup{ $case->{name} } = $case;
    }
    $startup_ratios = $startup->{ratios};
}

# measure, figure, floor or peer, its figure, unit, goal (ratio at most)
my @rows = (
    ['保存: 500 行の日を 15000 件の月へ (1 行を変えて、世代を残す) / save a changed 500-row date into a 15000-record month, keeping a generation',
     'BM_SaveChangedDateIntoFullMonth/500', 'floor: copy beside, fdatasync, rename, fsync folder', 'BM_SaveFloorCopyRenameSynced', 'ms', 1.5],
    ['保存: 20 行の日を 15000 件の月へ (1 行を変えて、世代を残す) / save a changed 20-row date into a 15000-record month, keeping a generation',
     'BM_SaveChangedDateIntoFullMonth/20', 'floor: copy beside, fdatasync, rename, fsync folder', 'BM_SaveFloorCopyRenameSynced', 'ms', 1.5],
    ['保存: 500 行の日を 15000 件の月へ (変更なし) / save an unchanged 500-row date into a 15000-record month',
     'BM_SaveDateIntoFullMonth/500', 'floor: copy beside, fdatasync, rename, fsync folder', 'BM_SaveFloorCopyRenameSynced', 'ms', 1.5],
    ['保存: 20 行の日を 15000 件の月へ (変更なし) / save an unchanged 20-row date into a 15000-record month',
     'BM_SaveDateIntoFullMonth/20', 'floor: copy beside, fdatasync, rename, fsync folder', 'BM_SaveFloorCopyRenameSynced', 'ms', 1.5],
    ['読み込み: 15000 件の月から 500 行の日 / load a 500-row date',
     'BM_LoadDateFromFullMonth/500', 'floor: one read of the file', 'BM_LoadFloorReadOnce', 'ms', 1.5],
    ['読み込み: 15000 件の月から 20 行の日 / load a 20-row date',
     'BM_LoadDateFromFullMonth/20', 'floor: one read of the file', 'BM_LoadFloorReadOnce', 'ms', 1.5],
    ['表の再描画: 500 × 6 / grid repaint, 500 × 6 texts',
     'BM_GridRepaint', 'peer: QTableView, same texts and font', 'BM_TableViewRepaint', 'ms', 0.5],
    ['キー 1 回: セルの変更と 500 行の合計、再描画 / one keystroke: cell change, totals, repaint',
     'BM_KeystrokeMoveDownWithRepaint', 'peer: QTableView taking Down', 'BM_TableViewKeystrokeMoveDownWithRepaint', 'ms', undef],
    ['書き出し: 1 年 (弥生形式, 180000 行, 書き込みまで) / export a year',
     'BM_ExportYearYayoiWritten', 'floor: one read of each month file', 'BM_ExportFloorReadYearBytes', 'ms', undef],
    ['検索: 1 年 (文字) / search a year by text',
     'BM_SearchYearByText', 'floor: one read of each month file', 'BM_SearchFloorReadYearBytes', 'ms', undef],
    ['検索: 1 年 (金額の範囲) / search a year by amount range',
     'BM_SearchYearByAmountRange', 'floor: one read of each month file', 'BM_SearchFloorReadYearBytes', 'ms', undef],
    ['集計: 1 年 (勘定科目別, 180000 行) / totals of every account over a year',
     'BM_TotalsYear', 'floor: one read of each month file', 'BM_ReportsFloorReadYearBytes', 'ms', 2.0],
    ['元帳: 1 年 (いちばん多い科目, 55000 行) / ledger of the busiest account over a year',
     'BM_LedgerYearBusiestAccount', 'floor: one read of each month file', 'BM_ReportsFloorReadYearBytes', 'ms', 2.5],
);

# Rows measured in pairs (bench/PairedRatio.h): measure, benchmark, floor or
# peer, unit, goal. Their ratio is the median of the pairs' ratios.
my @paired_rows = (
    ['読み込み: 15000 件の月から 500 行の日 (交互に測る) / load a 500-row date from a 15000-record month, measured in turn',
     'BM_LoadDateVsFloor/500', 'floor: one read of the file', 'ms', 1.5],
    ['読み込み: 15000 件の月から 20 行の日 (交互に測る) / load a 20-row date from a 15000-record month, measured in turn',
     'BM_LoadDateVsFloor/20', 'floor: one read of the file', 'ms', 1.5],
    ['検索: 1 年 (文字, 180000 行) / search a year by text',
     'BM_SearchTextVsFloor', 'floor: one read of each month file + memmem of the stored query bytes', 'ms', 1.5],
    ['検索: 1 年 (金額の範囲, 180000 行) / search a year by amount range',
     'BM_SearchAmountVsFloor', 'floor: one read of each month file + both amount fields of every record parsed and compared', 'ms', 2.0],
    ['書き出し: 1 年 (弥生形式, 12 × 15000 件, 書き込みと同期まで) / export a year (Shift_JIS, written and synced)',
     'BM_ExportYearVsFloor', 'floor: read each month file + iconv of the same CSV text + write + fsync', 'ms', 1.5],
);

my @table;
for my $row (@rows) {
    my ($measure, $figure, $against, $peer, $unit, $goal) = @$row;
    push @table, [$measure, $time_ms{$figure}, $against, $time_ms{$peer}, $unit, $goal];
}
for my $row (@paired_rows) {
    my ($measure, $name, $against, $unit, $goal) = @$row;
    my $p = $paired{$name} // {};
    push @table, [$measure, $p->{program_ms}, $against, $p->{floor_ms}, $unit, $goal, $p->{ratio}];
}
if (%startup) {
    # Each ratio is the median of the rounds' ratios (bench/startup/startup_timer.cpp).
    my ($program, $peer) = @startup{qw(ledgerpine peer)};
    my $ratios = $startup_ratios // {};
    my $runs = $program->{runs};
    push @table,
        ["起動: カレンダーの窓が出るまで / start-up to the calendar window mapped (median of $runs)",
         $program->{median_ms}, 'peer: a Qt dialog holding a QCalendarWidget', $peer->{median_ms}, 'ms', 1.0, $ratios->{mapped}],
        ["起動: 最初の描画まで / start-up to the first painted pixels (median of $runs)",
         $program->{median_painted_ms}, 'peer: a Qt dialog holding a QCalendarWidget', $peer->{median_painted_ms}, 'ms', 1.1,
         $ratios->{painted}],
        ['最大メモリ: 起動時 / peak memory after start',
         $program->{median_peak_kb} / 1024, 'peer: a Qt dialog holding a QCalendarWidget', $peer->{median_peak_kb} / 1024, 'MB',
         1.15, $ratios->{peak}];
}

print "| measure | Ledgerpine | floor or peer | floor or peer | ratio | goal |\n";
print "|---|---:|---|---:|---:|---|\n";
for my $line (@table) {
    my ($measure, $figure, $against, $peer, $unit, $goal, $paired_ratio) = @$line;
    my $ratio = $paired_ratio // (defined $figure && defined $peer && $peer > 0 ? $figure / $peer : undef);
    my $verdict = '';
    if (defined $goal) {
        $verdict = sprintf('≤ %g×', $goal);
        $verdict .= defined $ratio ? ($ratio <= $goal ? ' met' : ' **missed**') : ' not measured';
    }
    printf "| %s | %s | %s | %s | %s | %s |\n", $measure, amount($figure, $unit), $against, amount($peer, $unit),
        defined $ratio ? sprintf('%.2f×', $ratio) : '–', $verdict;
}
# The scaling table: each BM_Scale_<Op>/<records a month> at 1×, 10× and
# 100× data, with the growth from each size to the next (linear is 10×).
my %scale;    # op -> records -> ms
for my $name (keys %time_ms) {
    $scale{$1}{$2} = $time_ms{$name} if $name =~ m{^BM_Scale_(\w+)/(\d+)$};
}
if (%scale) {
    my @sizes = (1500, 15000, 150000);
    print "\n| scaling (records a month) | 1,500 | 15,000 | 150,000 | 1× → 10× | 10× → 100× | goal |\n";
    print "|---|---:|---:|---:|---:|---:|---|\n";
    for my $op (sort keys %scale) {
        my @ms = map { $scale{$op}{$_} } @sizes;
        my @growth = map { defined $ms[$_] && defined $ms[$_ + 1] && $ms[$_] > 0 ? $ms[$_ + 1] / $ms[$_] : undef } 0, 1;
        my $verdict = defined $growth[1] ? ($growth[1] <= 11 ? '≤ 11× met' : '≤ 11× **missed**') : '≤ 11× not measured';
        printf "| %s | %s | %s | %s | %s | %s | %s |\n", $op, (map { amount($_, 'ms') } @ms),
            (map { defined $_ ? sprintf('%.1f×', $_) : '–' } @growth), $verdict;
    }
}

print "\n", machine(), "\n";

sub amount {
    my ($value, $unit) = @_;
    return '–' unless defined $value;
    my $format = $value >= 100 ? '%.0f' : $value >= 10 ? '%.1f' : $value >= 1 ? '%.2f' : '%.3f';
    return sprintf("$format %s", $value, $unit);
}

sub slurp {
    my ($path) = @_;
    open my $in, '<:raw', $path or die "cannot read $path: $!\n";
    local $/;
    return scalar <$in>;
}

sub machine {
    my ($cpu) = grep { /^model name/ } split /\n/, slurp('/proc/cpuinfo');
    $cpu =~ s/^model name\s*:\s*//;
    my ($memory) = slurp('/proc/meminfo') =~ /MemTotal:\s+(\d+)/;
    my $cores = () = slurp('/proc/cpuinfo') =~ /^processor/mg;
    chomp(my $kernel = `uname -r`);
    chomp(my $qt = `dpkg-query -W -f '\${Version}' qt6-base-dev 2>/dev/null` || 'unknown');
    my $temporary = $ENV{TMPDIR} // "/tmp";
    chomp(my $filesystem = `df --output=fstype "$temporary" 2>/dev/null | tail -1`);
    chomp(my $os = `. /etc/os-release && echo "\$PRETTY_NAME"`);
    return sprintf('Machine: %s, %d cores, %.1f GB memory; %s, Linux %s, Qt %s; files on %s.',
                   $cpu, $cores, $memory / 1048576, $os, $kernel, $qt, $filesystem);
}
